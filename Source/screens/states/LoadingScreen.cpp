/*
 * Carries out the switch from one program state to another and draws frames while the work blocks
 * the normal frame loop. ChangeState resets the shared fields, then LoadMenu, LoadGame or a short
 * direct path runs the old state's Exit before the new state is set up. The states being prepared
 * call back into Render or RenderLevel, which draw from progress, levelFade and textAlpha. Loading
 * music is loaded only after the old state's Exit and unloaded once the wait is over. The textures
 * are loaded by the constructor and given up by Release, after which no frame may be drawn.
 */
#include "screens/states/LoadingScreen.h"

#include "engine/app/Timer.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureManager.h"
#include "engine/sound/SoundManager.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "records/AchievementManager.h"
#include "screens/menus/MenuManager.h"
#include "screens/states/AbstractState.h"
#include "screens/states/CreditState.h"
#include "screens/states/GameState.h"
#include "screens/states/IntroState.h"
#include "screens/states/MenuState.h"

#include <cmath>
#include <cstdio>

namespace
{
constexpr const char* kLoadingMusic = "Resource\\Sound\\Music\\Final\\M_Load1.ogg";
constexpr const char* kLevelUnreadableCaption = "Level Not Loaded";

struct LevelRow
{
    const char* info1;
    const char* info2;
    int32_t textX, textY;
    std::vector<Footstep> steps;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The index is not checked: it must be 0 to 4, the level number less one.
const LevelRow& Row(int i)
{
    static const LevelRow rows[5] = {
        {"M_TEX_InfoZombie.tga", "M_TEX_InfoSand.tga", 210, 470,
         {{90, 585, 190, true}, {110, 535, 180, false}, {93, 485, 150, true}, {145, 455, 125, false},
          {190, 415, 90, true}}},
        {"M_TEX_InfoGhoul.tga", "M_TEX_InfoIce.tga", 610, 375,
         {{410, 420, 130, false}, {410, 355, 160, true}, {475, 335, 90, false}, {550, 325, 90, true},
          {630, 300, 130, false}}},
        {"M_TEX_InfoAbom.tga", "M_TEX_InfoFire.tga", 840, 570,
         {{680, 420, 80, false}, {770, 430, 90, false}, {770, 405, 90, true}, {838, 405, 90, true},
          {870, 442, 25, false}, {905, 490, 0, true}}},
        {"M_TEX_InfoSkele.tga", "M_TEX_InfoTest.tga", 610, 570,
         {{880, 442, 195, true}, {848, 405, 270, false}, {780, 430, 270, true}, {780, 405, 270, false},
          {710, 420, 290, true}, {673, 467, 5, false}}},
        {"M_TEX_InfoNecro.tga", "M_TEX_InfoHall.tga", 430, 650,
         {{635, 430, 270, true}, {565, 430, 330, false}, {540, 495, 300, true}, {475, 500, 345, false},
          {495, 550, 0, true}}},
    };
    return rows[i];
}

// The id is kept signed so that -1 can stand for no texture; Draw and Release both act only on ids
// above 0.
int32_t Texture(const std::string& file, bool compress)
{
    return int32_t(GetRenderer()->LoadTexture(("Resource\\Texture\\UI\\" + file).c_str(), true, compress));
}

void Draw(int32_t id, int32_t x, int32_t y, float alpha = 1.0f, float angle = 0.0f, const SourceRect* rect = nullptr)
{
    if (id > 0)
        GetRenderer()->DrawTexture(uint32_t(id), x, y, 1.0f, 1.0f, rect, angle, 1.0f, 1.0f, 1.0f, alpha);
}

// The device context is taken from the window anew before the buffers are swapped, as Render and
// RenderLevel also do before they draw.
void Present()
{
    CRenderer* r = GetRenderer();
    r->deviceContext = plat::WindowHandle();
    plat::SwapBuffers();
}

// The input devices as the frame loop reads them, each only while the earlier ones read.
void ReadDevices()
{
    CKVR_DirectInput* input = CKVR_DirectInput::GetInstance();
    // The chain stops at the first read that fails and its result is not used, so a failing device
    // only leaves the later ones unread for this pass.
    input->ReadKeyboard() && input->ReadKeyboardBuffer() && input->ReadMouse() && input->ReadMouseBuffer() &&
        input->ReadJoysticks();
    // Stands outside the chain, so the gamepad gets its frame even when the keyboard or mouse
    // could not be read.
    CGamepad::GetInstance()->BeginFrame();
}

// True for a key that is held now or has an event in the buffer, so a tap that began and ended
// between two reads still counts. The loop is bounded by the buffer size as well as by the count,
// so it cannot run past the array.
bool KeyEventThisFrame(const CKVR_DirectInput* input, int code)
{
    for (uint32_t i = 0; i < input->keyEventCount && i < CKVR_DirectInput::kBufferSize; ++i)
        if (input->keyEvents[i].offset == uint32_t(code))
            return true;
    return input->KeyDown(code);
}
} // namespace

CLoadingScreen* CLoadingScreen::s_instance = nullptr;

// The first call runs the constructor, which loads textures, so the renderer must be ready by
// then. After Destroy the next call builds a new object and loads everything again.
CLoadingScreen* CLoadingScreen::GetInstance()
{
    if (!s_instance)
        s_instance = new CLoadingScreen();
    return s_instance;
}

// Frees only the object. The class has no destructor that gives up textures, so Release has to be
// called first for that.
void CLoadingScreen::Destroy()
{
    delete s_instance;
    s_instance = nullptr;
}

CLoadingScreen::CLoadingScreen()
{
    progress = 0.0f;
    menus = CMenuManager::GetInstance();
    menus->Initialize();
    backTexture = Texture("L_TEX_Back.tga", false);
    barEmptyTexture = Texture("L_TEX_BarEmpty.tga", true);
    barFullTexture = Texture("L_TEX_BarFull.tga", true);
    barFrontTexture = Texture("L_TEX_BarFront.tga", true);
    loadingTexture = Texture("L_TEX_Loading.tga", true);
    textAlpha = 1.0f;
    // File numbers run from 1 to 5 while the array and Row count from 0: n = 3 loads
    // L_TEX_Level3.tga into levels[2]. The two foot pictures are requested for each level, and
    // Release gives them back level by level in the same way.
    for (int n = 1; n <= 5; ++n)
    {
        LoadingLevelInfo& info = levels[n - 1];
        char file[32];
        std::snprintf(file, sizeof file, "L_TEX_Level%i.tga", n);
        info.levelTexture = Texture(file, false);
        info.footTexture = Texture("L_TEX_Foot.tga", false);
        info.foot2Texture = Texture("L_TEX_Foot2.tga", false);
        const LevelRow& row = Row(n - 1);
        info.textX = row.textX;
        info.textY = row.textY;
        info.footsteps = row.steps;
        info.infoTexture1 = Texture(row.info1, false);
        info.infoTexture2 = Texture(row.info2, false);
    }
    loadingTextTexture = Texture("L_TEX_LoadingText.tga", false);
    levelFade = 0.0f;
    progress = 0.0f;
    levelIndex = 0;
}

// Leaves levelFade alone; LoadGame sets that back to 0 itself on both of its ways out.
void CLoadingScreen::ResetForSwitch()
{
    progress = 0.0f;
    textAlpha = 1.0f;
    loadingGame = false;
}

// The product is cut, not rounded, so a print appears only when its full share is reached: 5
// prints at 0.5 give 2.5 and show 2, and the last one shows only at 1.0.
int CLoadingScreen::FootprintsShown(size_t count, float p)
{
    return int(float(count) * p);
}

// The full part starts 13 pixels into the picture and spans 371: progress 0 gives 13, 0.5 gives 13
// + 185 = 198, and 1 gives 384. Progress is not clamped here, so callers keep it within 0 to 1.
int32_t CLoadingScreen::BarFillRight(float p)
{
    return 13 + int32_t(371.0f * p);
}

void CLoadingScreen::Render(bool showBar)
{
    CRenderer* r = GetRenderer();
    r->deviceContext = plat::WindowHandle();
    r->BeginFrame();
    r->Begin2D();
    Draw(backTexture, 0, 0);
    Draw(loadingTexture, 480, 120);
    if (showBar)
    {
        Draw(barEmptyTexture, 480, 75);
        if (barFullTexture > 0)
        {
            // Only the part of the picture up to BarFillRight is drawn, at its natural size, so
            // the bar is uncovered rather than stretched. The front picture goes over it
            // afterwards.
            const SourceRect rect{0, r->GetTextureDimension(uint32_t(barFullTexture)), BarFillRight(progress), 0};
            Draw(barFullTexture, 480, 75, 1.0f, 0.0f, &rect);
        }
        Draw(barFrontTexture, 480, 75);
    }
    // The menu is drawn only while the loading menu itself is active; otherwise any other open
    // menu would show over the loading frame.
    if (CMenu* loading = menus->MenuOfType(MENU_LOADING); loading && loading->active)
        menus->Render();
    r->End2D();
    Present();
}

void CLoadingScreen::RenderLevel()
{
    CRenderer* r = GetRenderer();
    r->deviceContext = plat::WindowHandle();
    // The fog colour is zeroed just for BeginFrame and put back right after, so a fog colour set
    // while the level is prepared survives the loading frames drawn in between.
    const std::array<float, 4> fog = r->GetFogColour();
    r->SetFogColour(0.0f, 0.0f, 0.0f, 0.0f);
    r->BeginFrame();
    r->SetFogColour(fog[0], fog[1], fog[2], fog[3]);
    r->Begin2D();
    // An index outside the array falls back to the first level instead of reading past it.
    const int index = levelIndex >= 0 && levelIndex < 5 ? levelIndex : 0;
    const LoadingLevelInfo& level = levels[index];
    Draw(level.levelTexture, 0, 0, levelFade);
    // The loop checks the trail's size again, so a progress above 1 cannot index beyond the last
    // print.
    const int prints = FootprintsShown(level.footsteps.size(), progress);
    for (int i = 0; i < prints && size_t(i) < level.footsteps.size(); ++i)
    {
        const Footstep& f = level.footsteps[size_t(i)];
        Draw(f.firstFoot ? level.footTexture : level.foot2Texture, f.x, f.y, 1.0f, f.angle);
    }
    Draw(loadingTextTexture, level.textX, level.textY, textAlpha);
    // Once progress is full the loading text loses 0.5 of its strength per second, so it is gone
    // after about two seconds. This relies on the caller updating the timer between frames; a
    // stale delta would be subtracted again on each call.
    if (progress >= 1.0f && textAlpha >= 0.001f)
        textAlpha -= 0.5f * CTimer::GetInstance()->deltaSeconds;
    if (CMenu* loading = menus->MenuOfType(MENU_LOADING); loading && loading->active)
        menus->Render();
    r->End2D();
    Present();
}

// Each pass adds the frame time divided by 5, so the gain climbs from 0 to 1 in about five seconds
// and the caller is held that long. The gain is set to 0 before playback starts, so that the music
// is not heard at full volume first. It also stops early when FadeGain reports failure.
void CLoadingScreen::FadeInMusic(int music)
{
    CSoundManager* sound = CSoundManager::GetInstance();
    CTimer* timer = CTimer::GetInstance();
    // Brings the clock up to date before the first delta is read.
    timer->Update();
    sound->FadeGain(music, 0.0f);
    sound->PlayIfNotPlaying(music, 0.0, 0.0, 0.0);
    float g = 0.0f;
    while (g < 1.0f)
    {
        // A clock that gives no time (a frozen test clock) could never finish the fade.
        if (!(timer->deltaSeconds > 0.0f))
            break;
        g += timer->deltaSeconds / 5.0f;
        if (!sound->FadeGain(music, g))
            break;
        timer->Update();
    }
}

// Also the way back after a level that failed to load. oldState may be null, in which case nothing
// is exited.
void CLoadingScreen::LoadMenu(CAbstractState* oldState)
{
    GetRenderer()->ResetLevel();
    Render(false);
    if (oldState)
        oldState->Exit();
    CSoundManager* sound = CSoundManager::GetInstance();
    // Must come before the loading music is loaded and before Enter loads the menu's own sounds,
    // or it would take those away too.
    sound->UnloadAll();
    const int music = sound->Load(kLoadingMusic, true, true, false, true, 5.0f, false);
    Render(true);
    FadeInMusic(music);
    CMenuState::GetInstance()->Enter();
    // Comes after Enter so that the loading music lasts through the progress frames which Enter
    // draws.
    sound->Unload(music);
}

bool CLoadingScreen::LoadGame(CAbstractState* oldState)
{
    CMenuState* menu = CMenuState::GetInstance();
    // From a level, the game goes on with the level it chose (the next one after a campaign win,
    // else the same); from the main menu, with the menu's choice. The main menu's choice follows.
    if (oldState == &CGameState::GetInstance())
        menu->level = CurrentLevel;
    // Only a level that exists is ever started.
    const int levelNumber = menu->level >= 1 && menu->level <= 5 ? menu->level : 1;
    // The accepted number is written back so that the menu state and the level started agree. A
    // level of 0, as CMenuState::Enter leaves it, becomes 1.
    menu->level = levelNumber;
    levelIndex = levelNumber - 1;
    GetRenderer()->ResetLevel();
    if (oldState)
        oldState->Exit();

    CTimer* timer = CTimer::GetInstance();
    CSoundManager* sound = CSoundManager::GetInstance();
    // Loaded after the old state's Exit, because CMenuState::Exit unloads all sounds and would
    // take this one with it.
    const int music = sound->Load(kLoadingMusic, true, true, false, true, 5.0f, false);
    // Brings the level picture up over about one second of frame time; with a clock that stands
    // still the fixed step of 0.05 does it in about 20 frames.
    while (levelFade < 1.0f)
    {
        RenderLevel();
        timer->Update();
        levelFade += timer->deltaSeconds;
        if (levelFade > 1.0f)
            levelFade = 1.0f;
        // A frame time of 0 (a frozen clock) must not hold the fade for ever.
        if (timer->deltaSeconds <= 0.0f)
            levelFade += 0.05f;
    }
    FadeInMusic(music);

    const bool custom = menu->gameMode == GameMode::Custom;
    CGameState& game = CGameState::GetInstance();
    // The custom settings are passed by address and only for a custom game. They live in the menu
    // state, a static object, so the address stays valid while the level runs.
    if (game.Init(menu->gameMode, levelNumber, custom ? &menu->custom : nullptr) != 0)
    {
        // A level whose content did not load is not played; the player learns which file and is
        // back in the menus, with nothing of the level counted or saved.
        const std::string message = "The level cannot be played: the file \"" + plat::NormalisePath(game.unreadFile) +
                                    "\" could not be read.\nYou are taken back to the main menu.";
        sound->Unload(music);
        levelFade = 0.0f;
        plat::ShowMessage(message, kLevelUnreadableCaption, plat::MessageIcon::Error);
        // Cleared before LoadMenu, since the menu's Enter reports its progress through this flag
        // and would otherwise draw the level screen.
        loadingGame = false;
        // The game state is passed as the old state so that its Exit runs on what Init had already
        // set up. LoadMenu enters the menu, so the caller must make that state current when this
        // returns false.
        LoadMenu(&game);
        return false;
    }

    // The key names are copied before the menu opens, so its first frame already shows the current
    // bindings.
    ShowKeyBindings();
    menus->OpenMenu(MENU_LOADING);
    if (CMenu* loading = menus->MenuOfType(MENU_LOADING))
    {
        const LoadingLevelInfo& info = levels[levelIndex];
        if (CMenuNode* box = loading->GetNode("InfoBox1"))
            SetSprite(box->sprite, info.infoTexture1);
        if (CMenuNode* box = loading->GetNode("InfoBox2"))
            SetSprite(box->sprite, info.infoTexture2);
    }

    CKVR_DirectInput* input = CKVR_DirectInput::GetInstance();
    bool leave = false;
    // Runs its own small frame loop, because the normal one is blocked during a switch. It ends on
    // Alt and F4 together, a close request, activation of the Exit node, or when the loading menu
    // can no longer be found.
    while (!leave && menus->MenuOfType(MENU_LOADING))
    {
        timer->Update();
        // Looks at the input left by the last read, since the devices are read further down in the
        // pass.
        if (KeyEventThisFrame(input, kKeyLeftAlt) && KeyEventThisFrame(input, kKeyF4))
            leave = true;
        plat::WindowEvent event;
        if (plat::PeekEvent(event))
        {
            // A close request ends the wait; the frame loop takes it up right after the switch.
            if (event.type == plat::EventType::Quit)
            {
                quitRequested = true;
                leave = true;
            }
        }
        // Read before the menus update, so that the menus and the test for Exit below work on the
        // same input.
        ReadDevices();
        menus->Update();
        RenderLevel();
        if ((input->KeyPressed(kKeyReturn) || input->MouseButtonPressed(0) || CGamepad::GetInstance()->IsAPressed()) &&
            menus->GetActivatedNodeName() == "Exit")
            leave = true;
    }
    menus->CloseMenu(MENU_LOADING);
    sound->Unload(music);
    // Without this the next level would find the fade already complete and appear at once.
    levelFade = 0.0f;
    if (quitRequested)
    {
        // Cleared before the event is posted, so a later switch does not send a second quit.
        quitRequested = false;
        plat::WindowEvent quit;
        quit.type = plat::EventType::Quit;
        plat::PostEvent(quit);
    }
    return true;
}

void CLoadingScreen::ShowKeyBindings()
{
    // Pairs of source node in the options menu and target node in the loading menu. The names are
    // equal except for the last pair, which is why both are listed.
    static const char* const kPairs[][2] = {
        {"JumpKeyboardText", "JumpKeyboardText"},
        {"MoveBackKeyboardText", "MoveBackKeyboardText"},
        {"MoveForwardKeyboardText", "MoveForwardKeyboardText"},
        {"MoveLeftKeyboardText", "MoveLeftKeyboardText"},
        {"MoveRightKeyboardText", "MoveRightKeyboardText"},
        {"ReloadKeyboardText", "ReloadKeyboardText"},
        {"SwitchGunKeyboardText", "SwitchGunKeyboardText"},
        {"SwitchMeleeKeyboardText", "SwitchMeleeKeyboardText"},
        {"SwitchTrapKeyboardText", "SwitchTrapKeyboardText"},
        {"UseTrapKeyboardText", "DropTrapKeyboardText"},
    };
    CMenu* options = menus->MenuOfType(MENU_OPTIONS);
    CMenu* loading = menus->MenuOfType(MENU_LOADING);
    if (!options || !loading)
        return;
    for (const auto& pair : kPairs)
    {
        CMenuNode* from = options->GetNode(pair[0]);
        CMenuNode* to = loading->GetNode(pair[1]);
        // A node absent on either side is passed over and the other bindings are still copied.
        if (from && to)
            to->SetText(from->GetText());
    }
}

// Returns the state the caller must treat as current, with its set-up already done; that is the
// menu state when a requested level could not be loaded. The reset comes before the switch because
// entering a state draws frames from these fields.
CAbstractState* CLoadingScreen::ChangeState(CAbstractState* current, int code)
{
    CAchievementManager::GetInstance()->ClearPopups();
    ResetForSwitch();
    switch (code)
    {
    case StateMenu:
        LoadMenu(current);
        return CMenuState::GetInstance();
    case StateGame:
        // Set before LoadGame so that progress reported during the switch is drawn as the level
        // screen.
        loadingGame = true;
        if (!LoadGame(current))
            return CMenuState::GetInstance();
        return &CGameState::GetInstance();
    case StateCredits:
    case StateIntro:
    {
        // These two states get no loading frames or loading music: the old state is left and the
        // new one entered directly.
        GetRenderer()->ResetLevel();
        if (current)
            current->Exit();
        // The casts give both branches one type; the two state classes are unrelated pointers to
        // the conditional operator.
        CAbstractState* next = code == StateCredits ? static_cast<CAbstractState*>(CCreditState::GetInstance())
                                                    : static_cast<CAbstractState*>(CIntroState::GetInstance());
        next->Enter();
        return next;
    }
    default:
        // Any other code keeps the state.
        return current;
    }
}

// Ids become -1 once released, so a second call releases nothing. The menu manager is only
// forgotten, not deleted, and Render or RenderLevel would then go through a null pointer.
void CLoadingScreen::Release()
{
    auto release = [](int32_t& id) {
        if (id > 0)
            ReleaseMenuTexture(id);
        id = -1;
    };
    release(backTexture);
    release(barEmptyTexture);
    release(barFullTexture);
    release(barFrontTexture);
    release(loadingTexture);
    release(loadingTextTexture);
    for (LoadingLevelInfo& info : levels)
    {
        release(info.levelTexture);
        release(info.infoTexture1);
        release(info.infoTexture2);
        release(info.footTexture);
        release(info.foot2Texture);
        info.footsteps.clear();
    }
    menus = nullptr;
}

/*
 * Runs the menus as a program state: Enter loads sounds and opens the first menu, Execute handles
 * and draws one frame, and Exit saves the profile. Activated node names go to HandleCommand, which
 * changes menus directly or stores a code in returnCode that Execute hands back at the end of the
 * frame. The chosen mode, level and custom settings stay in this single object, where the loading
 * screen reads them after Exit. Profile deletion spans several frames, linked by
 * deleteProfilePending and the menu manager's answer.
 */
#include "screens/states/MenuState.h"

#include "engine/app/GameConfig.h"
#include "engine/app/Timer.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/render/Renderer.h"
#include "engine/sound/SoundManager.h"
#include "platform/KeyCodes.h"
#include "records/AchievementManager.h"
#include "records/ProfileManager.h"
#include "screens/dialogs/EnterTextMenu.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuSlides.h"
#include "screens/states/LoadingScreen.h"
#include "screens/states/StatsScreens.h"

#include <cstdlib>
#include <cstring>

namespace
{
struct ModeCommand
{
    const char* name;
    GameMode mode;
};
// HandleCommand compares whole names against this table, so an entry must equal the menu node's
// name exactly.
const ModeCommand kModeCommands[] = {{"StartCampaign", GameMode::Campaign},
                                     {"StartForTheLiving", GameMode::ForTheLiving},
                                     {"StartAbomDom", GameMode::AbomDom},
                                     {"StartEndlessSlaughter", GameMode::EndlessSlaughter},
                                     {"StartCustom", GameMode::Custom}};

// The position is the enemy kind: entry k sets enabledKinds[k], and the round statistics use the
// same order for their enemy titles.
const char* const kEnemyToggles[5] = {"CustomZombieBool", "CustomGhoulBool", "CustomAbomBool", "CustomSkelBool",
                                      "CustomSurBool"};

// A loading frame at progress p: the level screen while a level is being prepared, else the plain
// screen with its bar.
void Progress(float p)
{
    CLoadingScreen* loading = CLoadingScreen::GetInstance();
    loading->progress = p;
    if (loading->loadingGame)
        loading->RenderLevel();
    else
        loading->Render(true);
}

// Gives null when there is no manager, no such node, or a node that is not a slide list, so
// callers test the result once.
CMenuSlides* ProfileList(CMenuManager* menus)
{
    return menus ? dynamic_cast<CMenuSlides*>(menus->GetProfileMenuNode("Profiles")) : nullptr;
}

CMenuNode* MainNode(CMenuManager* menus, const char* name)
{
    CMenu* main = menus ? menus->MenuOfType(MENU_MAIN) : nullptr;
    return main ? main->GetNode(name) : nullptr;
}
} // namespace

// The object lives for the whole program, so fields keep their values between visits and Enter has
// to reset those that must start afresh.
CMenuState* CMenuState::GetInstance()
{
    static CMenuState state;
    return &state;
}

// Each Progress call draws and presents a whole loading frame, so the calls are placed between the
// steps and show work already done.
int CMenuState::Enter()
{
    CLoadingScreen* loading = CLoadingScreen::GetInstance();
    profiles = CProfileManager::GetInstance();
    sound = CSoundManager::GetInstance();
    Progress(0.2f);

    musicId = sound->Load("Resource\\Sound\\Music\\Final\\M_AMB_05.ogg", true, true, false, true, 5.0f, false);
    changeOptSfxId = sound->Load("Resource\\Sound\\Effect\\Menu\\M_SFX_ChangeOpt.ogg", false, false, false, false,
                                 5.0f, false);

    renderer = GetRenderer();
    renderer->SetFogColour(0.0f, 0.0f, 0.0f, 0.0f);
    input = CKVR_DirectInput::GetInstance();
    Progress(0.6f);

    menus = CMenuManager::GetInstance();
    // A profile made in the name entry gets its statistics, level-select and medal pages too.
    CEnterTextMenu::SetProfileLoadedHook([] {
        BuildProfileStatsScreen();
        RefreshMenus();
    });
    Progress(0.8f);

    // With a profile still active, as after a level, the screens are rebuilt from it and the main
    // menu opens at once; otherwise a profile has to be chosen first.
    if (profiles->profileActive)
    {
        BuildProfileStatsScreen();
        RefreshMenus();
        menus->OpenMenu(MENU_MAIN);
        CGameConfig::GetInstance()->LoadIni(profiles->current.name);
    }
    else
        menus->OpenMenu(MENU_PROFILE);

    // Still holds the code that ended the last visit, such as StateGame; without the reset the
    // first Execute would leave the menu again.
    returnCode = StateStay;
    idleTimer = 0.0f;
    Progress(1.0f);

    blackoutTexture = int32_t(renderer->LoadTexture("Resource\\Texture\\UI\\M_TEX_Blackout.tga", false, true));
    // Execute takes off the frame time, so the black cover fades out in about one second.
    fadeAlpha = 1.0f;
    deleteProfilePending = false;
    gameMode = GameMode::Campaign;
    // 0 means no level chosen yet. HandleCommand starts a game only with 1 to 5, so a start needs
    // a valid level from the level list.
    level = 0;
    FillProfileList();
    (void)loading;
    return 0;
}

// Commands are handled first, then the menus are updated and drawn, and only then is returnCode
// handed back. A command that leaves the state therefore still gets one last full frame.
int CMenuState::Execute()
{
    sound->PlayIfNotPlaying(musicId, 0.0, 0.0, 0.0);
    const float dt = CTimer::GetInstance()->deltaSeconds;
    if (fadeAlpha > 0.0f)
        fadeAlpha -= dt;

    if (input->KeyPressed(kKeyReturn) || input->MouseButtonPressed(0) || CGamepad::GetInstance()->IsAPressed())
        HandleCommand(menus->GetActivatedNodeName(), false);
    if (input->KeyPressed(kKeyDelete))
        HandleCommand(menus->GetActivatedNodeName(), true);

    menus->Update();
    renderer->BeginFrame();
    renderer->Begin2D();
    menus->Render();
    // A short fade from black over the menus as they open.
    if (fadeAlpha > 0.0f && blackoutTexture > 0)
        renderer->DrawTexture(uint32_t(blackoutTexture), 0, 0, 1.0f, 1.0f, nullptr, 0.0f, 1.0f, 1.0f, 1.0f,
                              fadeAlpha > 1.0f ? 1.0f : fadeAlpha);
    CAchievementManager::GetInstance()->Render();
    renderer->End2D();

    // The answer arrives in a later frame than the question: 0 means none yet, above 0 means yes,
    // and any other value drops the request.
    if (deleteProfilePending && menus->confirmAnswer != 0)
    {
        const int answer = menus->confirmAnswer;
        // Taken and cleared at once, so that the same answer cannot count for the next question.
        menus->confirmAnswer = 0;
        if (answer > 0)
        {
            if (CMenuSlides* list = ProfileList(menus))
            {
                // The name is held in a string of its own because it is needed again after the
                // profile is deleted, to refill the list.
                const std::string s = list->GetCurrentSlide();
                profiles->Delete(s.c_str());
                list->RefillProfileList(s);
            }
        }
        deleteProfilePending = false;
    }
    return returnCode;
}

// Unloads every sound, not just the menu's, so whatever must play after the switch has to be
// loaded after this call.
int CMenuState::Exit()
{
    profiles->Save();
    sound->UnloadAll();
    return 0;
}

void CMenuState::HandleCommand(const std::string& nodeName, bool deleteKey)
{
    if (deleteKey)
    {
        CMenuSlides* list = ProfileList(menus);
        // Only a real profile can be deleted: the "New" entry and an empty list are refused. The
        // deletion waits for the answer, which Execute picks up.
        if (nodeName == "Profiles" && list && list->GetSlideCount() > 0 && list->GetCurrentSlide() != "New")
        {
            menus->ShowConfirm("Are you sure you want to delete this profile?", CONFIRM_YES_NO, 512.0f, 384.0f);
            deleteProfilePending = true;
        }
        return;
    }

    // Any name containing "Start" first takes over the level shown, even if no table entry matches
    // it afterwards.
    if (nodeName.find("Start") != std::string::npos)
    {
        auto* names = dynamic_cast<CMenuSlides*>(MainNode(menus, "LevelSelectNames"));
        if (names && names->GetSlideCount() > 0)
        {
            // atoi stops at the first character that is not a digit, so "2: Refrigerator" gives 2.
            // Text without a leading number gives 0 and leaves the earlier level in place.
            const int chosen = std::atoi(names->GetCurrentSlide().c_str());
            // Only a level that exists is ever chosen.
            if (chosen >= 1 && chosen <= 5)
                level = chosen;
        }
        for (const ModeCommand& c : kModeCommands)
            if (nodeName == c.name && level >= 1 && level <= 5)
            {
                gameMode = c.mode;
                // The widgets are read now, while the menu still shows them, because the level is
                // prepared only after this state has been left.
                if (c.mode == GameMode::Custom)
                    ReadCustomSettings();
                returnCode = StateGame;
            }
    }
    else if (nodeName == "Credits")
        returnCode = StateCredits;
    else if (nodeName == "UserLogOut")
    {
        if (profiles->profileActive)
        {
            // Saved before Init sets the profile data up anew, so that the user's last changes are
            // kept.
            profiles->Save();
            profiles->Init();
            menus->CloseMenu(MENU_MAIN);
            menus->OpenMenu(MENU_PROFILE);
            FillProfileList();
        }
    }
    else if (nodeName == "Exit")
        returnCode = StateQuit;
    else if (nodeName == "Profiles")
    {
        CMenuSlides* list = ProfileList(menus);
        // A press during the slide animation is ignored, so a choice is made only from a list at
        // rest.
        if (list && !list->animating && list->GetSlideCount() > 0)
        {
            const int id = sound->Load("Resource\\Sound\\Effect\\Menu\\M_SFX_PullUp.ogg", false, false, false, false,
                                       5.0f, false);
            sound->Play(id, 0.0, 0.0, 0.0);
            const std::string s = list->GetCurrentSlide();
            if (s == "New")
                menus->OpenMenu(MENU_ENTER_TEXT);
            else
            {
                // Loading comes first because RefreshMenus reads the unlocked levels from the
                // profile just loaded; the main menu opens only when its pages are filled.
                LoadProfileAndScreens(s.c_str());
                RefreshMenus();
                menus->CloseMenu(MENU_PROFILE);
                menus->OpenMenu(MENU_MAIN);
            }
        }
    }

    // Tested apart from the chain above. It flips only nodes whose direct parent is "Custom", and
    // any text other than "No", even an empty one, becomes "No".
    if (nodeName.find("Bool") != std::string::npos)
    {
        CMenuNode* node = MainNode(menus, nodeName.c_str());
        if (node && node->parent && node->parent->GetName() == "Custom")
            node->SetText(node->GetText() == "No" ? "Yes" : "No");
    }
}

// A label that is absent or holds no number reads as 0, and a wave count of 0 is raised to 1.
void CMenuState::ReadCustomSettings()
{
    auto label = [this](const char* name) {
        CMenuNode* node = MainNode(menus, name);
        return node ? node->GetText() : std::string();
    };
    custom.numWaves = std::atoi(label("CustomNumWavesLabel").c_str());
    if (custom.numWaves == 0)
        custom.numWaves = 1;
    custom.enemiesPerWave = std::atoi(label("CustomNumPerWaveLabel").c_str());
    custom.amountPerSpawn = std::atoi(label("CustomNumPerSpawnLabel").c_str());
    custom.waveDelay = float(std::atof(label("CustomWaveDelayLabel").c_str()));
    custom.spawnDelay = float(std::atof(label("CustomSpawnDelayLabel").c_str()));
    bool any = false;
    for (int k = 0; k < 5; ++k)
    {
        enabledKinds[k] = label(kEnemyToggles[k]) == "Yes";
        any = any || enabledKinds[k];
    }
    // With no enemy kind switched on there would be nothing to spawn, so the first kind is
    // enabled.
    if (!any)
        enabledKinds[0] = true;
    // Hands over the address of this object's own array, not a copy, so later changes to
    // enabledKinds show through custom.
    custom.enabled = enabledKinds;
}

void CMenuState::FillProfileList()
{
    CMenuSlides* list = ProfileList(menus);
    if (!list)
        return;
    // Cleared and refilled as a whole, so calling it again never doubles entries. "New" is added
    // first and so is there even when no profile exists.
    list->ClearSlides();
    profiles->RefreshList();
    list->AddSlide("New");
    for (const ProfileEntry& p : profiles->profiles)
        list->AddSlide(p.name);
}

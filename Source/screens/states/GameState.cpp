/*
 * Plays one level from loading to teardown. Init fetches the shared managers, loads the objects
 * and the level, and wires player, enemies, camera and collision together; Frame then takes input,
 * moves the world, places the camera, tests for death and victory, and draws; Exit takes it all
 * down and settles what is recorded. The state is a single instance used again for each level, so
 * Init has to set every flag back. A level whose needed content could not be read is noted in
 * unreadFile, which Init reports and Exit uses to keep that level out of the statistics and the
 * profile.
 */
#include "screens/states/GameState.h"
#include "gameplay/LevelEnd.h"

#include "engine/app/GameConfig.h"
#include "engine/app/Timer.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/math/Camera.h"
#include "engine/math/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/GameCamera.h"
#include "gameplay/enemies/AIManager.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/level/CollisionTree.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/ObjectManager.h"
#include "gameplay/world/ScoreKeeper.h"
#include "gameplay/world/UnreadContent.h"
#include "platform/KeyCodes.h"
#include "records/AchievementManager.h"
#include "records/ProfileManager.h"
#include "records/StatsManager.h"
#include "screens/menus/MenuManager.h"
#include "screens/states/HUD.h"
#include "screens/states/LoadingScreen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace
{

// The play-time key of a level 1 to 5, made once: it is added to every frame.
const char* LevelDurationKey(int level)
{
    // Static because callers get a pointer into these strings, which must outlive the call. Level
    // 2 takes keys[1]; a level outside 1 to 5 gets null, and Frame then adds nothing.
    static const std::array<std::string, 5> keys = [] {
        std::array<std::string, 5> k;
        for (int l = 1; l <= 5; ++l)
            k[size_t(l - 1)] = std::string("fLevels.") + LevelName(l) + ".Duration Played";
        return k;
    }();
    return level >= 1 && level <= 5 ? keys[size_t(level - 1)].c_str() : nullptr;
}
const char* const kMusic[5] = {
    "Resource\\Sound\\Music\\FinalMusic\\M_Lvl1.ogg", "Resource\\Sound\\Music\\FinalMusic\\M_Lvl2.ogg",
    "Resource\\Sound\\Music\\FinalMusic\\M_Lvl3.ogg", "Resource\\Sound\\Music\\FinalMusic\\M_Lvl4.ogg",
    "Resource\\Sound\\Music\\FinalMusic\\M_Lvl5.ogg"};
const char* const kAmbience[5] = {"Resource\\Sound\\Music\\Amb\\A_Lvl1.ogg", "Resource\\Sound\\Music\\Amb\\A_Lvl2.ogg",
                                  "Resource\\Sound\\Music\\Amb\\A_Lvl3.ogg", "Resource\\Sound\\Music\\Amb\\A_Lvl4.ogg",
                                  "Resource\\Sound\\Music\\Amb\\A_Lvl5.ogg"};
bool InCampaignRange(int32_t level)
{
    return level >= 1 && level <= 5;
}
} // namespace

const char* LevelMusicPath(int32_t level)
{
    // A level outside 1 to 5 falls back to the first track, so the index stays inside the table:
    // level 4 reads entry 3, level 9 reads entry 0.
    return kMusic[InCampaignRange(level) ? level - 1 : 0];
}

const char* LevelAmbiencePath(int32_t level)
{
    return kAmbience[InCampaignRange(level) ? level - 1 : 0];
}

CGameState& CGameState::GetInstance()
{
    static CGameState state;
    return state;
}


// ---- Start, frame and exit -----------------------------------------------------------------------

namespace
{

// The play-time key of a quick-play mode; null for Campaign and mode 4.
const char* ModeDurationKey(GameMode mode)
{
    switch (mode)
    {
    case GameMode::ForTheLiving:
        return "fQuickplay.Living.Duration Played";
    case GameMode::AbomDom:
        return "fQuickplay.Abom.Duration Played";
    case GameMode::EndlessSlaughter:
        return "fQuickplay.Endless.Duration Played";
    case GameMode::Custom:
        return "fQuickplay.Custom.Duration Played";
    default:
        return nullptr;
    }
}

// The level's one light: directional, from straight above.
CLight* MakeLevelLight()
{
    CLight* light = new CLight();
    const float ambient[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const float diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    const float specular[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    const float position[4] = {0.0f, 1.0f, 0.0f, 0.0f};
    std::copy(ambient, ambient + 4, light->ambient);
    std::copy(diffuse, diffuse + 4, light->diffuse);
    std::copy(specular, specular + 4, light->specular);
    std::copy(position, position + 4, light->position);
    light->linearAttenuation = 1.0f;
    return light;
}

// Called by Init between its own steps and, through CObjectManager::loadProgress, by the object
// manager during its loading. The value is a share of the whole, up to 1.
void LoadingProgress(float progress)
{
    CLoadingScreen* loading = CLoadingScreen::GetInstance();
    loading->progress = progress;
    // The level screen's trail grows with each step while the switch prepares the level.
    if (loading->loadingGame)
        loading->RenderLevel();
}

} // namespace

int CGameState::Init(GameMode newMode, int levelNumber, const CustomGameSettings* customSettings)
{
    mode = newMode;
    unreadFile.clear();
    // Emptied before any loading starts, so the check at the end of Init does not answer for an
    // earlier level.
    unread::Clear();
    // Null keeps the custom settings of the previous call.
    if (customSettings)
        custom = *customSettings;
    // Set before the level starts and before the music is chosen, as the track paths below are
    // picked by it.
    CurrentLevel = levelNumber;

    renderer = GetRenderer();
    renderer->CreateContexts();
    profiles = CProfileManager::GetInstance();
    sound = CSoundManager::GetInstance();
    objects = CObjectManager::GetInstance();
    // The object manager's first steps (model list, clip list) move the loading bar too.
    CObjectManager::loadProgress = LoadingProgress;
    // Has to come before the AI and player set-up below, which takes its enemy list and player
    // from this manager.
    objects->Load(mode);

    score = CScoreKeeper::GetInstance();
    score->Reset();
    score->total = profiles->current.points;

    collision = CCollisionManager::GetInstance();
    input = CKVR_DirectInput::GetInstance();

    camera = new CCamera();
    if (renderer->scene)
    {
        // The scene keeps the camera from here on, so the one it held is deleted before its
        // pointer is overwritten.
        if (renderer->scene->gameCamera != camera)
            delete renderer->scene->gameCamera;
        renderer->scene->gameCamera = camera;
    }
    LoadingProgress(0.4f);
    if (renderer->scene)
        renderer->scene->AddLight(MakeLevelLight());
    LoadingProgress(0.6f);

    level = CLevel::GetInstance();
    level->StartLevel(static_cast<int>(mode));

    musicId = sound->Load(LevelMusicPath(CurrentLevel), true, true, false, true, 5.0f, false);
    ambienceId = sound->Load(LevelAmbiencePath(CurrentLevel), true, false, false, true, 5.0f, true);

    ai = CAIManager::GetInstance();
    ai->enemies = &objects->liveEnemies;
    g_aiPlayer = objects->player;
    LoadingProgress(0.8f);
    hud = new CHUD();
    hud->Init();
    player = objects->player;
    menus = CMenuManager::GetInstance();
    endMenuOpen = false;
    paused = false;

    if (profiles->profileActive)
        CGameConfig::GetInstance()->LoadIni(profiles->current.name);

    // These outlive a level in the single instance; left alone, a won or lost flag would end the
    // next level on its first frame.
    wonTimer = 5.0f;
    nextState = 0;
    won = false;
    lost = false;
    CStatsManager::GetInstance()->SetDurationsFrozen(false);
    deathShown = false;

    collision->Build();
    LoadingProgress(1.0f);
    // Takes the loading time off the clock, so it is not counted as the first frame's step.
    CTimer::GetInstance()->Update();

    // Checked once everything is built, so the way out is the ordinary Exit.
    bool spawns[5];
    for (int kind = 0; kind < 5; ++kind)
        spawns[kind] = level->SpawnsKind(kind);
    unreadFile = unread::FirstNeeded(spawns);
    return unreadFile.empty() ? 0 : kLevelUnreadable;
}

int CGameState::Execute()
{
    return Frame(true);
}

// One step of the level; with draw false everything but the picture is done. The result is
// nextState, which Init sets to 0, the code for staying in this state.
int CGameState::Frame(bool draw)
{
    active = true;
    sound->PlayIfNotPlaying(musicId, 0.0, 0.0, 0.0);
    sound->PlayIfNotPlaying(ambienceId, 0.0, 0.0, 0.0);

    float dt = CTimer::GetInstance()->deltaSeconds;
    CStatsManager* stats = CStatsManager::GetInstance();
    // Level and mode are counted separately from the same dt: a 0.02 second frame of level 2 in
    // AbomDom adds 0.02 to both keys.
    if (const char* key = LevelDurationKey(CurrentLevel))
        stats->AddStat(key, dt);
    if (const char* key = ModeDurationKey(mode))
        stats->AddStat(key, dt);

    HandleInput();
    UpdateWorld();
    // After the world has moved, so the camera follows the player's position of this frame and not
    // of the last.
    UpdateCamera(dt);
    if (!won && !lost)
    {
        // Death is tested first and shuts out victory: a player who dies in the frame that would
        // win the level has lost. Once either flag is set, neither test runs again.
        CheckPlayerDead();
        if (!lost)
            CheckLevelWon();
    }
    if (draw)
        Render(dt);
    return nextState;
}

// Three cases: in play everything moves; after the end the objects still move behind the menus,
// but level, score and HUD stand still; otherwise only the menus run. Achievements are updated in
// all three.
void CGameState::UpdateWorld()
{
    if (Playing())
    {
        level->Update();
        ai->UpdateCentroid();
        score->Update();
        objects->Update();
        hud->Update();
        collision->UpdateFrame();
        if (input && input->KeyDown(kKeyF1)) // F1 holds the help overlay
            menus->Update();
    }
    else if (won || lost)
    {
        ai->UpdateCentroid();
        objects->Update();
        collision->UpdateFrame();
        menus->Update();
    }
    else
        menus->Update();
    CAchievementManager::GetInstance()->Update();
}

void CGameState::UpdateCamera(float dt)
{
    if (!camera || !player)
        return;
    // The pull-back grows by one unit a second after death, up to kCameraMaxPullBack, and is added
    // to the distance only while health is at or below zero.
    if (player->health <= 0)
        g_cameraPullBack = std::min(g_cameraPullBack + dt, kCameraMaxPullBack);
    float offset = kCameraDistance + (player->health <= 0 ? g_cameraPullBack : 0.0f);
    camera->transform = FollowCamera(player->aim, offset, collision->walls, collision->ground);
    // A wall right behind the player pulls the camera into the figure: the figure is left out of
    // the picture then, so the middle of the screen shows the room.
    if (renderer && renderer->scene)
        player->ShowBody(*renderer->scene, !CameraInsideBody(camera->transform, player->frame.position));
}

void CGameState::Render(float dt)
{
    renderer->BeginFrame();
    renderer->RenderScene();
    renderer->BloomComposite();
    // The flat layer goes over the finished scene and bloom: first HUD or menus, then the end
    // messages, then achievements, so later ones cover earlier ones.
    renderer->Begin2D();
    if (Playing())
        hud->Render();
    else
        menus->Render();
    RenderEndMessages(dt);
    CAchievementManager::GetInstance()->Render();
    // The rate comes from the frame loop through the timer; a level stepped without one shows none.
    const float frameRate = CTimer::Exists() ? CTimer::GetInstance()->frameRate : -1.0f;
    if (CGameConfig::GetInstance()->showFps && frameRate >= 0.0f)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f FPS", frameRate);
        renderer->DrawText(text, kFrameRateX, kFrameRateY, kFrameRateSize, 1.0f, 1.0f, 1.0f, 1.0f, false, false);
    }
    renderer->End2D();
}

int CGameState::Exit()
{
    // The order matters from here: what points into a manager is cleared along with it, and the
    // profile is saved only after the session's statistics are settled.
    active = false;
    // A level that could not load its content was never played: nothing of it counts.
    const bool played = unreadFile.empty();
    if (collision)
        collision->Destroy();
    if (played)
        CStatsManager::GetInstance()->CommitSession();
    else
        CStatsManager::GetInstance()->DiscardSession();
    CObjectManager::DestroyInstance();
    // The loading bar's hook goes with the level: a later load would otherwise make a loading
    // screen, and with it a menu manager, that nothing takes down.
    CObjectManager::loadProgress = nullptr;
    // Both pointers lead into the object manager just destroyed; clearing them keeps a later
    // UpdateCamera from following a player that is gone.
    objects = nullptr;
    player = nullptr;
    if (sound)
    {
        sound->Unload(musicId);
        sound->Unload(ambienceId);
    }
    sound = nullptr;
    if (hud)
    {
        hud->Shutdown();
        delete hud;
    }
    hud = nullptr;
    menus = nullptr;
    // The list belonged to the object manager, so the AI manager lets go of it before it is
    // deleted itself.
    if (ai)
        ai->enemies = nullptr;
    g_aiPlayer = nullptr;
    CAIManager::DeleteInstance();
    ai = nullptr;
    if (CLevel* l = CLevel::GetInstance())
        l->ClearStaticModels();
    CLevel::DestroyInstance();
    level = nullptr;
    camera = nullptr; // the scene deletes it with the next level reset
    if (profiles && played)
        profiles->Save();
    unreadFile.clear();
    return 0;
}

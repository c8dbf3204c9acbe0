// The enemies with the game's own content: the tuning files read through the object manager's
// Load name models, clips and sounds that exist, and each kind spawned on a flat floor walks,
// attacks, leaps and dies through its real clips with its eyes on its head.
#include "gl/RendererFixture.h"

#include "engine/app/GameConfig.h"
#include "engine/app/Random.h"
#include "engine/models/ByteReader.h"
#include "engine/models/AnimController.h"
#include "engine/models/AnimationManager.h"
#include "engine/models/Model.h"
#include "engine/models/ModelManager.h"
#include "engine/scene/Scene.h"
#include "engine/sound/SoundDeviceSeam.h"
#include "engine/sound/SoundManager.h"
#include "gameplay/GameSession.h"
#include "gameplay/effects/EyeEffect.h"
#include "gameplay/enemies/AIManager.h"
#include "gameplay/enemies/Abomination.h"
#include "gameplay/enemies/ESkeleton.h"
#include "gameplay/enemies/Ghoul.h"
#include "gameplay/enemies/Necromancer.h"
#include "gameplay/enemies/Zombie.h"
#include "gameplay/level/CollisionManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/player/Player.h"
#include "gameplay/world/HealthOrb.h"
#include "gameplay/world/ObjectManager.h"
#include "records/StatsManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr float kStep = 1.0f / 60.0f;

class EnemyContentTest : public gltest::RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        setenv("ALSOFT_DRIVERS", "null", 0);
        CGameConfig::GetInstance()->mute = true;
        CSoundManager::GetInstance()->Init(50.0f, 50.0f);
        GameSrand(5);
        CStatsManager::GetInstance()->CommitSession();
        CGameSession::GetInstance().mode = GameMode::Campaign;
        CTimer::GetInstance()->deltaSeconds = kStep;
        objects = CObjectManager::GetInstance();
        objects->Load(GameMode::Campaign);
        CTriangle a{{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {}}, b{{-50, 0, -50}, {50, 0, 50}, {50, 0, -50}, {}};
        a.ComputeNormal();
        b.ComputeNormal();
        CLevel::GetInstance()->groundTriangles = {a, b};
        CCollisionManager::GetInstance()->Build();
        CHealthOrb::classData.baseDropChance = CHealthOrb::classData.dropChance = 0.0f;
        CHealthOrb::classData.maxDropChance = 0.0f;
        playerBody.sphere = {1.0f, {0.0f, 1.0f, 0.0f}};
        player = new CPlayer();
        player->model = &playerBody;
        player->health = 100;
        player->maxHealth = 100;
        objects->player = player;
        g_aiPlayer = player;
        CAIManager::GetInstance()->enemies = &objects->liveEnemies;
    }

    void TearDown() override
    {
        CObjectManager::DestroyInstance();
        CAIManager::DeleteInstance();
        g_aiPlayer = nullptr;
        CCollisionManager::GetInstance()->Destroy();
        CLevel::DestroyInstance();
        CSoundManager::Destroy();
        CGameConfig::Destroy();
        RendererTest::TearDown();
    }

    template <class T>
    T* Spawn(EnemyKind kind, const Vec3& at)
    {
        objects->SpawnEnemy(int(kind), objects->liveEnemies, SpawnRequest{at, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}});
        return static_cast<T*>(objects->liveEnemies.back());
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            CAIManager::GetInstance()->UpdateCentroid();
            objects->Update();
        }
    }

    CObjectManager* objects = nullptr;
    CPlayer* player = nullptr;
    CModel playerBody;
};

std::vector<const EnemyClassData*> AllKinds()
{
    return {&CZombie::classData, &CGhoul::classData, &CESkeleton::classData, &CAbomination::classData,
            &CNecromancer::classData};
}
} // namespace

TEST_F(EnemyContentTest, TheTuningFilesNameModelsClipsAndSoundsThatExist)
{
    CModelManager* models = CModelManager::GetInstance();
    ASSERT_EQ(CZombie::classData.variantCount, 3);
    for (int v = 1; v <= CZombie::classData.variantCount; ++v)
    {
        CModel* m = models->GetModel(CZombie::VariantName(CZombie::classData.modelName, 3, v - 1));
        ASSERT_NE(m, nullptr) << v;
        EXPECT_FALSE(m->meshes.empty());
    }
    EXPECT_NE(models->GetModel(CGhoul::classData.modelName), nullptr);
    EXPECT_NE(models->GetModel(CAbomination::classData.modelName), nullptr);
    EXPECT_NE(CESkeleton::classData.model, nullptr);
    EXPECT_NE(CNecromancer::classData.model, nullptr);
    EXPECT_NE(CNecromancer::classData.enragedModel, nullptr);
    int kind = 0;
    for (const EnemyClassData* d : AllKinds())
    {
        SCOPED_TRACE(kind++);
        EXPECT_NE(d->clips.defaultClip, nullptr);
        EXPECT_NE(d->clips.walk, nullptr);
        EXPECT_NE(d->clips.die, nullptr);
        for (const auto& alias : d->aliases)
            EXPECT_NE(alias.second, nullptr) << alias.first;
        EXPECT_GT(d->health, 0);
        EXPECT_GT(d->score, 0);
    }
    for (CAnimation* clip : {CZombie::classData.clips.attack1, CZombie::classData.clips.attack2,
                             CGhoul::classData.clips.attack, CGhoul::classData.clips.leap,
                             CESkeleton::classData.clips.attack, CNecromancer::classData.clips.attack,
                             CNecromancer::classData.clips.rez})
        ASSERT_NE(clip, nullptr);
    // Every sound the files name decodes (-1 is a file that did not open).
    const int counts[] = {7, 9, 2, 11, 4};
    for (int k = 0; k < 5; ++k)
        for (int i = 0; i < counts[k]; ++i)
            EXPECT_GE(AllKinds()[size_t(k)]->sounds[i], 0) << "kind " << k << " sound " << i;
}

TEST_F(EnemyContentTest, TheForTheLivingCopiesMakeEveryKindTougher)
{
    std::vector<int> health, damage;
    for (const EnemyClassData* d : AllKinds())
        health.push_back(d->health), damage.push_back(d->damage);
    objects->ClearAll();
    objects->Load(GameMode::ForTheLiving);
    for (size_t k = 0; k < 5; ++k)
    {
        EXPECT_GT(AllKinds()[k]->health, health[k]) << k;
        EXPECT_GT(AllKinds()[k]->damage, damage[k]) << k;
    }
}

TEST_F(EnemyContentTest, EachKindWalksThroughItsClipWithItsEyesOnItsHead)
{
    player->frame.position = {0.0f, 0.0f, 0.0f};
    std::vector<CEnemy*> enemies = {
        Spawn<CZombie>(EnemyKind::Zombie, {-12.0f, 0.0f, 20.0f}), Spawn<CGhoul>(EnemyKind::Ghoul, {0.0f, 0.0f, 20.0f}),
        Spawn<CESkeleton>(EnemyKind::Skeleton, {12.0f, 0.0f, 20.0f}),
        Spawn<CAbomination>(EnemyKind::Abomination, {-12.0f, 0.0f, -20.0f}),
        Spawn<CNecromancer>(EnemyKind::Surgeon, {12.0f, 0.0f, -20.0f})};
    // Out of the abomination's sight: a wall it cannot see through is not there, so let it walk
    // with its charge spent.
    static_cast<CAbomination*>(enemies[3])->chargeCooldown = 100.0f;
    Step(60);
    for (CEnemy* e : enemies)
    {
        SCOPED_TRACE(int(e->enemyKind));
        ASSERT_NE(e->model, nullptr);
        ASSERT_NE(e->eye, nullptr);
        const Vec3 eye = GetMatrixColumn(e->eye->world, 3);
        const float height = eye.y - e->frame.position.y;
        // The eyes sit on the head: above the waist and below the top of the tallest figure.
        EXPECT_GT(height, 0.5f);
        EXPECT_LT(height, 2.6f);
        EXPECT_LT(std::hypot(eye.x - e->frame.position.x, eye.z - e->frame.position.z), 1.0f);
    }
    // The walkers play their walking clip; the Surgeon keeps behind the crowd (no corpses).
    for (CEnemy* e : {enemies[0], enemies[1], enemies[2], enemies[4]})
    {
        SCOPED_TRACE(int(e->enemyKind));
        EXPECT_GT(e->currentSpeed, 0.1f);
        CAnimController* c = e->animController;
        EXPECT_TRUE(c->current == e->ClassData().clips.walk || c->next == e->ClassData().clips.walk);
    }
}

TEST_F(EnemyContentTest, AZombieWithItsRealClipsReachesThePlayerAndHitsEveryAttackInterval)
{
    player->frame.position = {0.0f, 0.0f, 0.0f};
    Spawn<CZombie>(EnemyKind::Zombie, {0.0f, 0.0f, 10.0f});
    CStatsManager* stats = CStatsManager::GetInstance();
    std::vector<float> swings, hits;
    int lastHealth = player->health;
    float lastSwings = 0.0f;
    for (int frame = 0; frame < 60 * 14; ++frame)
    {
        Step();
        const float t = frame * kStep;
        if (stats->GetSessionStat("nEnemy.Zombie.Times Attacked") != lastSwings)
        {
            swings.push_back(t);
            lastSwings = stats->GetSessionStat("nEnemy.Zombie.Times Attacked");
        }
        if (player->health != lastHealth)
        {
            hits.push_back(t);
            lastHealth = player->health;
        }
    }
    // A swing every attack interval, each landing 0.3 of its clip (1 or 1.1 s) after it began.
    ASSERT_GE(swings.size(), 4u);
    ASSERT_EQ(hits.size(), swings.size());
    const float interval = CZombie::classData.attackInterval;
    for (size_t i = 1; i < swings.size(); ++i)
        EXPECT_NEAR(swings[i] - swings[i - 1], interval, 1.5f * kStep);
    for (size_t i = 0; i < hits.size(); ++i)
        EXPECT_NEAR(hits[i] - swings[i], 0.3f * 1.05f, 0.015f + 1.5f * kStep);
    EXPECT_EQ(player->health, 100 - int(hits.size()) * CZombie::classData.damage);
}

TEST_F(EnemyContentTest, AGhoulLeapsThroughItsLeapClipAndACorpseHoldsItsDeathPose)
{
    player->frame.position = {0.0f, 0.0f, 0.0f};
    const float band = 0.5f * (CGhoul::classData.slowRadius + CGhoul::classData.leapRange);
    CGhoul* g = Spawn<CGhoul>(EnemyKind::Ghoul, {0.0f, 0.0f, band});
    int frames = 0;
    while (!g->airborne && frames++ < 10)
        Step();
    Step(2);
    while (!(g->airborne && g->velocity.y > 0.0f) && frames++ < 120)
        Step();
    ASSERT_TRUE(g->airborne);
    CAnimController* c = g->animController;
    EXPECT_TRUE(c->current == CGhoul::classData.clips.leap || c->next == CGhoul::classData.clips.leap);
    EXPECT_GT(g->attackAnimTimer, 0.0f);

    g->TakeDamage(1000, true);
    Step(2);
    ASSERT_TRUE(g->dead);
    Step(60 * 5);
    CAnimation* die = CGhoul::classData.clips.die;
    EXPECT_EQ(c->current, die);
    EXPECT_LT(c->time, die->duration); // held at its last pose, not looping
    EXPECT_GT(c->time, die->duration - 0.1f);
}

TEST_F(EnemyContentTest, ASkeletonBacksAwayUpCloseAndThrowsARealBoneFromRange)
{
    player->frame.position = {0.0f, 0.0f, 0.0f};
    const float flee = CESkeleton::classData.fleeRadius, range = CESkeleton::classData.throwRange;
    CESkeleton* close = Spawn<CESkeleton>(EnemyKind::Skeleton, {0.0f, 0.0f, 0.5f * flee});
    Step(60);
    EXPECT_GT(close->frame.position.z, 0.5f * flee + 0.5f);
    EXPECT_TRUE(objects->traps.empty());
    close->frame.position = {0.0f, 0.0f, 0.5f * (flee + range)};
    close->attackTimer = 100.0f;
    Step(2);
    ASSERT_EQ(objects->traps.size(), 1u);
    CAnimController* c = close->animController;
    EXPECT_TRUE(c->current == CESkeleton::classData.clips.attack || c->next == CESkeleton::classData.clips.attack);
    // The bone flies, lands or hits, and is gone within a few seconds; no second throw meanwhile.
    close->attackInterval = 1000.0f;
    Step(60 * 4);
    EXPECT_TRUE(objects->traps.empty());
}

TEST_F(EnemyContentTest, AnAbominationChargesLightsItsFuseAndItsBlastHurtsByDistance)
{
    player->frame.position = {0.0f, 0.0f, 0.0f};
    CAbomination* a = Spawn<CAbomination>(EnemyKind::Abomination, {0.0f, 0.0f, 10.0f});
    bool charged = false;
    int frames = 0;
    while (!a->dead && frames++ < 60 * 20)
    {
        Step();
        charged = charged || a->charging;
    }
    ASSERT_TRUE(a->dead);
    EXPECT_TRUE(charged);
    EXPECT_LT(player->health, 100);
    EXPECT_GT(player->health, 100 - CAbomination::classData.damage - 1);
    EXPECT_EQ(CStatsManager::GetInstance()->GetSessionStat("nEnemy.Abomination.Times Attacked"), 1.0f);
    // No score for a fuse explosion, and its corpse plays its death clip.
    EXPECT_EQ(a->animController->next ? a->animController->next : a->animController->current,
              CAbomination::classData.clips.die);
}

// The lit fuse is heard: its hiss starts, once, where the abomination stands when it touches the
// player, and lasts no longer than the fuse burns, so it has ended under the blast.
TEST_F(EnemyContentTest, ALitFuseHissesAtTheAbominationUntilItBlows)
{
    CGameConfig::GetInstance()->mute = false;
    CSoundManager* sound = CSoundManager::GetInstance();
    ASSERT_TRUE(CSoundManager::HasAudio());
    const int fuse = CAbomination::classData.sounds[CAbomination::FuseSound];
    ASSERT_GE(fuse, 0) << "the tuning file names the fuse's sound";
    ASSERT_NE(fuse, CAbomination::classData.sounds[CAbomination::ChargeSound]);
    ALint bytes = 0, frequency = 0;
    alGetBufferi(sound->sounds.at(uint32_t(fuse)).buffer, AL_SIZE, &bytes);
    alGetBufferi(sound->sounds.at(uint32_t(fuse)).buffer, AL_FREQUENCY, &frequency);
    ASSERT_GT(frequency, 0);
    const float seconds = float(bytes) / 2.0f / float(frequency); // mono, 16-bit
    EXPECT_GT(seconds, 0.5f);
    EXPECT_LE(seconds, CAbomination::classData.attackInterval);

    player->frame.position = {0.0f, 0.0f, 0.0f};
    CAbomination* a = Spawn<CAbomination>(EnemyKind::Abomination, {0.0f, 0.0f, 6.0f});
    int frames = 0;
    while (!a->fuseLit && frames++ < 60 * 10)
    {
        EXPECT_EQ(sound->CountPlaying(fuse), 0) << "no hiss before the fuse is lit";
        Step();
    }
    ASSERT_TRUE(a->fuseLit);
    EXPECT_EQ(sound->CountPlaying(fuse), 1);
    int slot = -1;
    for (int i = 0; i < CSoundManager::kSlotCount; ++i)
        if (sound->slots[i].soundId == fuse)
            slot = i;
    ASSERT_GE(slot, 0);
    float at[3] = {-99.0f, -99.0f, -99.0f};
    alGetSourcefv(sound->slots[slot].source, AL_POSITION, at);
    EXPECT_NEAR(at[0], a->frame.position.x, 1e-3f);
    EXPECT_NEAR(at[2], a->frame.position.z, 1e-3f);
    a->LightFuse(); // touching again lights nothing new
    while (!a->dead && frames++ < 60 * 12)
        Step();
    EXPECT_TRUE(a->dead);
    EXPECT_LE(sound->CountPlaying(fuse), 1) << "one hiss for one fuse";
}

TEST_F(EnemyContentTest, ASurgeonWalksToACorpseAndRaisesItThroughItsRezClip)
{
    player->frame.position = {30.0f, 0.0f, 30.0f};
    CZombie* z = Spawn<CZombie>(EnemyKind::Zombie, {0.0f, 0.0f, 0.0f});
    CNecromancer* s = Spawn<CNecromancer>(EnemyKind::Surgeon, {-8.0f, 0.0f, -8.0f});
    Step(3);
    z->TakeDamage(1000, true);
    Step(2);
    ASSERT_TRUE(z->dead);
    const int killed = CLevel::GetInstance()->killed;
    int frames = 0;
    while (z->dead && frames++ < 60 * 20)
        Step();
    ASSERT_FALSE(z->dead);
    EXPECT_EQ(CLevel::GetInstance()->killed, killed - 1);
    CAnimController* c = s->animController;
    EXPECT_TRUE(c->current == CNecromancer::classData.clips.rez || c->next == CNecromancer::classData.clips.rez);
    EXPECT_NE(z->eye->renderId, -1); // its eyes light up again
}

// The generated rooms: every kind spawned at a spawn point walks out of its zone and finds the
// player at the room's start, steering only, as in the game.
class EnemyRoomTest : public EnemyContentTest, public ::testing::WithParamInterface<int>
{
  protected:
    void SetUp() override
    {
        EnemyContentTest::SetUp();
        n = GetParam();
        char ground[96], walls[96], file[64];
        std::snprintf(ground, sizeof ground, "Resource\\Model\\World\\Level%d\\Level%dGroundCollision.hkm", n, n);
        std::snprintf(walls, sizeof walls, "Resource\\Model\\World\\Level%d\\Level%dCollision_Geometry.hkm", n, n);
        std::snprintf(file, sizeof file, "Resource\\Data\\Levels\\Level%d.hklvl", n);
        CLevel* level = CLevel::GetInstance();
        level->groundTriangles.clear();
        level->level = n;
        level->LoadCollision(ground, walls);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadWholeFile(file, kMaxLevelFileBytes, bytes)) << file;
        ASSERT_TRUE(ParseLevelFile(bytes.data(), bytes.size(), data));
        level->zones = data.zones;
        CCollisionManager::GetInstance()->Build();
        player->frame.position = GetMatrixColumn(data.playerStart, 3);
        player->airborne = false;
    }

    SpawnRequest At(const CSpawnPoint& s)
    {
        return SpawnRequest{GetMatrixColumn(s.matrix, 3), GetMatrixColumn(s.matrix, 2), GetMatrixColumn(s.matrix, 1)};
    }

    int n = 0;
    LevelFileData data;
};

TEST_P(EnemyRoomTest, AZombieFromEverySpawnPointWalksOutOfItsZoneAndClosesOnThePlayer)
{
    ASSERT_FALSE(data.spawnPoints.empty());
    // Steering has no way round obstacles: every room keeps the straight way from each zone's exit
    // to the start open, its zones off the start, and its obstacles too high to climb.
    for (size_t i = 0; i < data.spawnPoints.size(); ++i)
    {
        SCOPED_TRACE(i);
        objects->SpawnEnemy(int(EnemyKind::Zombie), objects->liveEnemies, At(data.spawnPoints[i]));
        CEnemy* z = objects->liveEnemies.back();
        EXPECT_NE(z->zone, nullptr); // spawn points stand in zones
        const float startDistance = Vec3Length(Vec3Subtract(z->frame.position, player->frame.position));
        bool touched = false, leftZone = false;
        for (int frame = 0; frame < 60 * 60 && !touched; ++frame)
        {
            Step();
            touched = CCollisionManager::GetInstance()->TouchesPlayer(z);
            leftZone = leftZone || !z->zone;
        }
        const float endDistance = Vec3Length(Vec3Subtract(z->frame.position, player->frame.position));
        // It reaches the player having left its zone, where it steers and may attack.
        EXPECT_TRUE(leftZone);
        EXPECT_EQ(z->zone, nullptr);
        EXPECT_LT(endDistance, startDistance);
        EXPECT_TRUE(touched) << "stuck at " << z->frame.position.x << ", " << z->frame.position.y << ", "
                             << z->frame.position.z;
        EXPECT_FALSE(z->dead);
        z->Shutdown();
        delete z;
        objects->liveEnemies.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, EnemyRoomTest, ::testing::Values(1, 2, 3, 4, 5));

// Away from the start too: with the player standing out on the open floor off the middle (where
// the Courtyard's well and the Hall's table stand, and a player right behind them is out of a
// steering enemy's reach), a zombie from every spawn point still reaches the player.
TEST_P(EnemyRoomTest, AZombieFromEverySpawnPointReachesThePlayerOnTheOpenFloor)
{
    const Vec3 start = player->frame.position;
    const float sx = n == 5 ? 9.0f : 8.0f, sz = n == 5 ? 6.0f : 8.0f; // the Hall is smaller
    for (auto [px, pz] : {std::pair{-sx, -sz}, {sx, -sz}, {-sx, sz}, {sx, sz}})
    {
        player->frame.position = Vec3{px, start.y, pz};
        for (size_t i = 0; i < data.spawnPoints.size(); ++i)
        {
            SCOPED_TRACE(i);
            objects->SpawnEnemy(int(EnemyKind::Zombie), objects->liveEnemies, At(data.spawnPoints[i]));
            CEnemy* z = objects->liveEnemies.back();
            bool touched = false;
            for (int frame = 0; frame < 60 * 60 && !touched; ++frame)
            {
                Step();
                touched = CCollisionManager::GetInstance()->TouchesPlayer(z);
            }
            EXPECT_TRUE(touched) << "player at " << px << ", " << pz << "; stuck at " << z->frame.position.x << ", "
                                 << z->frame.position.z;
            EXPECT_EQ(z->zone, nullptr);
            z->Shutdown();
            delete z;
            objects->liveEnemies.clear();
        }
    }
}

// The effect objects' timelines: what each kind's Init sets up and how its Update moves it, frame
// by frame, as the render contexts will read it.
#include "gameplay/effects/BulletTrailEffect.h"
#include "gameplay/effects/ExplosionEffect.h"
#include "gameplay/effects/ExplosiveMineEffect.h"
#include "gameplay/effects/EyeEffect.h"
#include "gameplay/effects/FleshHitEffect.h"
#include "gameplay/effects/HealthOrbEffect.h"
#include "gameplay/effects/MuzzleFlashEffect.h"
#include "gameplay/effects/SmokeTrailEffect.h"
#include "gameplay/effects/StasisMineEffect.h"
#include "gameplay/effects/SwordSlashEffect.h"

#include "engine/app/Random.h"
#include "engine/scene/Scene.h"
#include "engine/app/Timer.h"
#include "unit/engine/math/MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{

class EffectTest : public ::testing::Test
{
  protected:
    void SetUp() override { GameSrand(1234); }
    void TearDown() override { CTimer::Destroy(); }

    // Runs Update `frames` times at dt seconds a frame; `each` sees the effect after every frame.
    void Run(CEffect& effect, int frames, float dt, const std::function<void(int frame)>& each = nullptr)
    {
        CTimer::GetInstance()->deltaSeconds = dt;
        for (int i = 1; i <= frames; ++i)
        {
            effect.Update();
            if (each)
                each(i);
        }
    }

    static Matrix4 At(float x, float y, float z)
    {
        Matrix4 m = IdentityMatrix();
        SetMatrixColumn(m, 3, {x, y, z});
        return m;
    }
};

// A power-of-two step adds up without rounding, so frame counts land exactly on the timeline.
constexpr float kStep = 1.0f / 64.0f;

} // namespace

// ---- The base ------------------------------------------------------------------------------------

TEST_F(EffectTest, BaseStartsAtTheIdentityWithTheDefaultSphereAndFollowsMatrixOrFrame)
{
    CEffect e;
    EXPECT_EQ(e.kind, ObjectKind::Effect);
    EXPECT_TRUE(MatrixNear(e.world, IdentityMatrix(), 0.0f));
    EXPECT_EQ(e.cullSphere.radius, 3.0f);
    EXPECT_TRUE(Vec3Near(e.cullSphere.centre, {0, 0.5f, 0}, 0.0f));
    EXPECT_TRUE(e.alive);

    // Nothing followed: Update leaves world as its owner set it.
    e.world = At(1, 2, 3);
    e.Update();
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(e.world, 3), {1, 2, 3}, 0.0f));

    // The offset goes along the followed matrix's own axes: here turned a quarter about y.
    Matrix4 followed = RotationYMatrix(1.5707964f);
    SetMatrixColumn(followed, 3, {10, 0, 0});
    e.followMatrix = &followed;
    e.offset = {0, 1, 2};
    e.Update();
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(e.world, 3), TransformPoint(followed, {0, 1, 2}), 1e-5f));
    EXPECT_TRUE(Vec3Near(GetMatrixColumn(e.world, 3), {12, 1, 0}, 1e-5f));

    // With a frame as well, the frame wins.
    Frame frame{{0, 0, 5}, {0, 0, -1}, {0, 1, 0}};
    e.followFrame = &frame;
    e.Update();
    EXPECT_TRUE(MatrixNear(e.world, [&] {
        Matrix4 m = FrameToMatrix(frame);
        TranslateMatrix({0, 1, 2}, m);
        return m;
    }(), 1e-6f));
}

TEST_F(EffectTest, KindsThatDoNotFollowKeepTheWorldTheirOwnerSet)
{
    const Frame frame{{7, 7, 7}, {0, 0, -1}, {0, 1, 0}};
    CEyeEffect eye;
    CExplosiveMineEffect mine;
    CSwordSlashEffect slash;
    CBulletTrailEffect trail;
    for (CEffect* e : std::initializer_list<CEffect*>{&eye, &mine, &slash, &trail})
    {
        e->Init();
        e->world = At(1, 0, 0);
        e->followFrame = &frame;
        Run(*e, 3, kStep);
        EXPECT_TRUE(Vec3Near(GetMatrixColumn(e->world, 3), {1, 0, 0}, 0.0f));
    }
    // The followers move to the frame.
    CHealthOrbEffect orb;
    CStasisMineEffect stasis;
    CSmokeTrailEffect smoke;
    CFleshHitEffect blood;
    for (CEffect* e : std::initializer_list<CEffect*>{&orb, &stasis, &smoke, &blood})
    {
        e->Init();
        e->followFrame = &frame;
        Run(*e, 1, kStep);
        EXPECT_TRUE(Vec3Near(GetMatrixColumn(e->world, 3), {7, 7, 7}, 0.0f));
    }
}

// Each kind puts itself into the scene under the context that draws it; the base kind, which no
// context draws, gets no node.
TEST_F(EffectTest, EveryKindEntersTheSceneUnderTheContextThatDrawsIt)
{
    const struct
    {
        const char* kind;
        std::function<CEffect*()> make;
        int context;
    } kinds[] = {
        {"eye", [] { return new CEyeEffect(); }, CONTEXT_EYE},
        {"health orb", [] { return new CHealthOrbEffect(); }, CONTEXT_HEALTH_ORB},
        {"muzzle flash", [] { return new CMuzzleFlashEffect(); }, CONTEXT_MUZZLE_FLASH},
        {"flesh hit", [] { return new CFleshHitEffect(); }, CONTEXT_FLESH_HIT},
        {"stasis mine", [] { return new CStasisMineEffect(); }, CONTEXT_STASIS_MINE},
        {"explosive mine", [] { return new CExplosiveMineEffect(); }, CONTEXT_EXPLOSIVE_MINE},
        {"smoke trail", [] { return new CSmokeTrailEffect(); }, CONTEXT_SMOKE_TRAIL},
        {"explosion", [] { return new CExplosionEffect(); }, CONTEXT_EXPLOSION},
        {"bullet trail", [] { return new CBulletTrailEffect(); }, CONTEXT_BULLET_TRAIL},
        {"sword slash", [] { return new CSwordSlashEffect(); }, CONTEXT_SWORD_SLASH},
    };
    CScene scene;
    for (const auto& k : kinds)
    {
        std::unique_ptr<CEffect> effect(k.make());
        const int id = effect->AddToScene(&scene);
        ASSERT_GE(id, 0) << k.kind;
        EXPECT_EQ(effect->renderId, id) << k.kind;
        const CRenderNode* node = scene.nodes.back();
        EXPECT_EQ(node->kind, RENDER_NODE_EFFECT) << k.kind;
        EXPECT_EQ(node->contextId, k.context) << k.kind;
        scene.RemoveEffect(id);
    }
    CEffect base;
    EXPECT_EQ(base.AddToScene(&scene), -1);
    EXPECT_TRUE(scene.nodes.empty());
    EXPECT_EQ(CEyeEffect().AddToScene(nullptr), -1) << "without a scene";
    scene.Clear();
}

// ---- Explosion -----------------------------------------------------------------------------------

TEST_F(EffectTest, ExplosionHasThreeSmokeThreeFireballsNoEmbersAndEndsInTheFirstUpdatePast2Point1)
{
    CExplosionEffect e;
    e.Init();
    EXPECT_EQ(e.smoke.size(), 3u);
    EXPECT_EQ(e.fireballs.size(), 3u);
    EXPECT_TRUE(e.embers.empty());
    EXPECT_FLOAT_EQ(e.duration, 2.1f);
    EXPECT_EQ(e.elapsed, 0.0f);

    // 134 steps of 1/64 s are 2.094 s, 135 are 2.109 s.
    Run(e, 134, kStep);
    EXPECT_TRUE(e.alive);
    const ExplosionParticle before = e.smoke[0];
    Run(e, 1, kStep);
    EXPECT_FALSE(e.alive);
    // Nothing moves in the frame that ends it.
    EXPECT_TRUE(Vec3Near(e.smoke[0].position, before.position, 0.0f));
    EXPECT_EQ(e.smoke[0].age, before.age);

    e.Shutdown();
    EXPECT_TRUE(e.smoke.empty() && e.fireballs.empty() && e.embers.empty());
}

TEST_F(EffectTest, ExplosionParticlesStartInTheSpawnBoxAroundTheExplosionPoint)
{
    CExplosionEffect e;
    e.emberCount = 40;
    e.smokeCount = 40;
    e.fireballCount = 40;
    e.world = At(10, 0, -4);
    e.Init();
    ASSERT_EQ(e.embers.size(), 40u);
    auto inBox = [&](const Vec3& p) {
        return p.x >= 9.5f && p.x <= 10.5f && p.y >= 0.5f && p.y <= 2.0f && p.z >= -4.5f && p.z <= -3.5f;
    };
    for (const ExplosionParticle& p : e.embers)
    {
        EXPECT_TRUE(inBox(p.position));
        const float speed = Vec3Length(p.velocity);
        EXPECT_GE(speed, 6.0f - 1e-4f);
        EXPECT_LE(speed, 10.0f + 1e-4f);
        EXPECT_GT(p.velocity.y, 0.0f); // embers fly up and out
        EXPECT_TRUE(p.variant == 0 || p.variant == 1);
        EXPECT_EQ(p.size, 0.1f);
        EXPECT_LE(std::fabs(p.spin), 45.0f);
    }
    for (const ExplosionParticle& p : e.smoke)
    {
        EXPECT_TRUE(inBox(p.position));
        EXPECT_LE(Vec3Length(p.velocity), 1.0f + 1e-4f);
        EXPECT_GE(p.velocity.y, 0.0f);
        EXPECT_TRUE(p.variant >= 0 && p.variant <= 2);
        EXPECT_EQ(p.size, 0.5f);
        EXPECT_EQ(p.alpha, 1.0f);
    }
    for (const ExplosionParticle& p : e.fireballs)
    {
        EXPECT_TRUE(inBox(p.position));
        EXPECT_TRUE(Vec3Near(p.velocity, {0, 0, 0}, 0.0f));
        EXPECT_EQ(p.spin, 0.0f);
        EXPECT_EQ(p.size, 2.0f);
    }
    // A creator asking for a negative count gets none rather than a huge list.
    CExplosionEffect odd;
    odd.smokeCount = -3;
    odd.Init();
    EXPECT_TRUE(odd.smoke.empty());
}

TEST_F(EffectTest, ExplosionDrawsNineValuesPerSmokeParticleAndFourPerFireball)
{
    // The game's rules were tuned with this draw order; a fireball draws no spin.
    GameSrand(99);
    CExplosionEffect e;
    e.Init();
    const int next = GameRand();
    GameSrand(99);
    for (int i = 0; i < 3 * 9 + 3 * 4; ++i)
        GameRand();
    EXPECT_EQ(next, GameRand());
}

TEST_F(EffectTest, FireballKeepsFullOpacityToHalfItsLifeThenFadesToZeroAt0Point9)
{
    CExplosionEffect e;
    e.Init();
    // Age t after k steps of 1/64 s; the fireball's life is 0.9 s.
    Run(e, 28, kStep); // 0.4375 s
    EXPECT_EQ(e.fireballs[0].alpha, 1.0f);
    EXPECT_NEAR(e.fireballs[0].size, 2.0f + 0.4375f / 0.9f, 1e-5f);
    Run(e, 1, kStep); // 0.453 s: just past half
    EXPECT_NEAR(e.fireballs[0].alpha, 2.0f * (1.0f - 0.453125f / 0.9f), 1e-5f);
    Run(e, 14, kStep); // 0.671875 s
    EXPECT_NEAR(e.fireballs[0].alpha, 2.0f * (1.0f - 0.671875f / 0.9f), 1e-5f);
    Run(e, 15, kStep); // 0.90625 s
    EXPECT_EQ(e.fireballs[0].alpha, 0.0f);
    EXPECT_NEAR(e.fireballs[0].size, 2.0f + 0.90625f / 0.9f, 1e-5f); // sizes go on growing
    // Only the rise moves a fireball: up 0.3 per second per second.
    CExplosionEffect still;
    still.Init();
    const Vec3 start = still.fireballs[1].position;
    Run(still, 64, kStep);
    EXPECT_NEAR(still.fireballs[1].position.x, start.x, 1e-6f);
    EXPECT_NEAR(still.fireballs[1].position.y - start.y, 0.15f, 0.01f);
}

TEST_F(EffectTest, ExplosionFlashPeaksAtATenthOfASecondAndIsGoneByAbout0Point93)
{
    CExplosionEffect e;
    e.Init();
    float peakAlpha = 0, peakSize = 0, peakAt = 0, goneAt = -1;
    const float dt = 0.001f;
    Run(e, 1000, dt, [&](int frame) {
        const float t = frame * dt;
        if (e.flashAlpha > peakAlpha)
        {
            peakAlpha = e.flashAlpha;
            peakSize = e.flashSize;
            peakAt = t;
        }
        if (goneAt < 0 && e.flashAlpha <= 0.0f)
            goneAt = t;
    });
    EXPECT_NEAR(peakAlpha, 12.5f, 1.5f * 125.0f * dt);
    EXPECT_NEAR(peakSize, 15.0f, 1.5f * 150.0f * dt);
    EXPECT_NEAR(peakAt, 0.1f, dt * 1.5f);
    EXPECT_NEAR(goneAt, 0.1f + 12.5f / 15.0f, 0.01f);
    // No floor: both go on falling by 15 a second.
    EXPECT_NEAR(e.flashAlpha, peakAlpha - 15.0f * (1.0f - peakAt), 0.01f);
    EXPECT_NEAR(e.flashSize, peakSize - 15.0f * (1.0f - peakAt), 0.01f);
}

TEST_F(EffectTest, ExplosionSmokeSwellsFadesAndTurnsEmbersFall)
{
    CExplosionEffect e;
    e.emberCount = 2;
    e.Init();
    const float spin = e.smoke[0].spin, emberVy = e.embers[0].velocity.y;
    Run(e, 64, kStep); // 1 s
    EXPECT_NEAR(e.smoke[0].alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(e.smoke[0].size, 2.5f, 1e-5f);
    EXPECT_NEAR(e.smoke[0].rotation, spin, 1e-3f);
    EXPECT_NEAR(e.embers[0].alpha, 0.5f, 1e-5f);
    EXPECT_NEAR(e.embers[0].size, 0.1f, 1e-6f);
    EXPECT_NEAR(e.embers[0].velocity.y, emberVy - 9.5f, 1e-3f);
    Run(e, 64, kStep); // 2 s
    EXPECT_EQ(e.smoke[0].alpha, 0.0f);
    EXPECT_NEAR(e.smoke[0].size, 4.5f, 1e-4f);
}

// ---- Bullet trail --------------------------------------------------------------------------------

TEST_F(EffectTest, TracerIsNeverCulledBrightensForAQuarterSecondAndFadesForOne)
{
    CBulletTrailEffect e;
    EXPECT_EQ(e.cullSphere.radius, 0.0f);
    EXPECT_TRUE(Vec3Near(e.cullSphere.centre, {0, 0, 0}, 0.0f));
    e.Init();
    e.start = {0, 1, 0};
    e.end = {0, 1, -20};
    Run(e, 16, kStep); // 0.25 s
    EXPECT_FLOAT_EQ(e.alpha, 0.25f);
    EXPECT_FALSE(e.fading);
    Run(e, 1, kStep);
    EXPECT_EQ(e.alpha, 0.25f);
    EXPECT_TRUE(e.fading);
    float endedAt = -1;
    Run(e, 200, kStep, [&](int frame) {
        if (endedAt < 0 && !e.alive)
            endedAt = (17 + frame) * kStep;
    });
    EXPECT_NEAR(endedAt, 1.25f, 2 * kStep);
    EXPECT_EQ(e.alpha, 0.0f);

    Vec3 s, t;
    e.GetSegment(s, t);
    // It drifted by (0, 0.15, 0.3) per second throughout.
    const float total = 217 * kStep;
    EXPECT_TRUE(Vec3Near(s, {0, 1 + 0.15f * total, 0.3f * total}, 1e-3f));
    EXPECT_TRUE(Vec3Near(t, {0, 1 + 0.15f * total, -20 + 0.3f * total}, 1e-3f));
}

// ---- Blood ---------------------------------------------------------------------------------------

TEST(FleshPool, SizeIsTheTruncatedSinglePrecisionQuotient)
{
    struct Case
    {
        float duration, interval;
        int32_t pool;
    } cases[] = {
        {0.15f, 0.015f, 10}, {0.1f, 0.002f, 49}, {0.0f, 0.015f, 0},   {0.15f, -0.01f, 0},
        {0.0f, 0.0f, 0},     {0.15f, 0.0f, CFleshHitEffect::kMaxParticles}, {1e9f, 1e-9f, CFleshHitEffect::kMaxParticles},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FleshPoolSize(c.duration, c.interval), c.pool) << c.duration << " / " << c.interval;
}

TEST_F(EffectTest, BloodBurstEmitsTenOneEvery15MillisecondsAndEndsAt1Point15)
{
    CFleshHitEffect e;
    e.Init();
    ASSERT_EQ(e.particles.size(), 10u);
    for (const FleshParticle& p : e.particles)
    {
        EXPECT_FALSE(p.active);
        EXPECT_GE(p.rotation, 0.0f);
        EXPECT_LE(p.rotation, 360.0f);
    }
    const float dt = 0.001f;
    int lastEmitted = 0;
    float lastEmitAt = 0, endedAt = -1;
    Run(e, 1300, dt, [&](int frame) {
        if (e.emitted != lastEmitted)
        {
            EXPECT_EQ(e.emitted, lastEmitted + 1);
            if (lastEmitted > 0)
            {
                EXPECT_NEAR(frame * dt - lastEmitAt, 0.015f, 1.5f * dt);
            }
            lastEmitted = e.emitted;
            lastEmitAt = frame * dt;
        }
        if (endedAt < 0 && !e.alive)
            endedAt = frame * dt;
    });
    EXPECT_EQ(e.emitted, 10);
    EXPECT_NEAR(endedAt, 1.15f, 2 * dt);
    for (const FleshParticle& p : e.particles)
        EXPECT_FALSE(p.active); // every particle has lived its second

    CFleshHitEffect big;
    big.emitInterval = 0.002f;
    big.emitDuration = 0.1f;
    big.Init();
    EXPECT_EQ(big.particles.size(), 49u);
}

TEST_F(EffectTest, BloodStreamsAlongTheEmitDirectionInTheFollowedFramesAxes)
{
    // An actor at (4, 0, 0) facing +x: its forward is +x, so local +z (the default emit
    // direction) is the frame's forward.
    const Frame actor{{4, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    CFleshHitEffect e;
    e.Init();
    e.followFrame = &actor;
    e.offset = {0, 1, 0.1f};
    Run(e, 1, 0.02f); // one particle out, aged one frame
    ASSERT_EQ(e.emitted, 1);
    const FleshParticle& p = e.particles[0];
    ASSERT_TRUE(p.active);
    const Vec3 along = Vec3Normalized(p.velocity);
    EXPECT_TRUE(Vec3Near(Vec3Normalized(Vec3Subtract(p.velocity, Vec3Scale(e.gravity, 0.02f))), {1, 0, 0}, 1e-3f))
        << along.x << " " << along.y << " " << along.z;
    const float speed = Vec3Length(Vec3Subtract(p.velocity, Vec3Scale(e.gravity, 0.02f)));
    EXPECT_GE(speed, 2.5f - 1e-4f);
    EXPECT_LE(speed, 3.5f + 1e-4f);
    // Emitted at the followed position plus the offset along the frame's axes, then moved a frame.
    const Vec3 origin = TransformPoint(e.world, {0, 0, 0});
    EXPECT_TRUE(Vec3Near(origin, {4.1f, 1, 0}, 1e-5f));
    EXPECT_TRUE(Vec3Near(p.position, Vec3Add(origin, Vec3Scale(Vec3Subtract(p.velocity, Vec3Scale(e.gravity, 0.02f)), 0.02f)), 1e-4f));
    EXPECT_NEAR(p.alpha, 1.0f - 0.02f, 1e-6f);
    EXPECT_NEAR(p.size, 0.2f + 1.3f * 0.02f, 1e-6f);
    // The particles not yet emitted stay where Init left them.
    EXPECT_FALSE(e.particles[1].active);
    EXPECT_TRUE(Vec3Near(e.particles[1].position, {0, 0, 0}, 0.0f));
    EXPECT_EQ(e.GetColour(), (std::array<float, 4>{0.2f, 0.0f, 0.0f, 1.0f}));
}

// ---- Health orb ----------------------------------------------------------------------------------

TEST_F(EffectTest, HealthOrbSpinsAndPulsesEveryTwoSeconds)
{
    CHealthOrbEffect e;
    e.Init();
    Run(e, 64, kStep);
    EXPECT_NEAR(e.spin, 100.0f, 1e-3f);
    EXPECT_NEAR(e.pulseTime, 1.0f, 1e-6f);
    EXPECT_NEAR(e.pulseAlpha, 0.5f, 1e-6f);
    Run(e, 64, kStep); // exactly 2 s: not yet past
    EXPECT_NEAR(e.pulseAlpha, 0.0f, 1e-6f);
    Run(e, 1, kStep);
    EXPECT_EQ(e.pulseTime, 0.0f);
    EXPECT_EQ(e.pulseAlpha, 1.0f);
}

// ---- Muzzle flash --------------------------------------------------------------------------------

TEST_F(EffectTest, MuzzleFlashIsDarkUntilAShotAndFadesWithinATenthOfASecond)
{
    CMuzzleFlashEffect e;
    const float k = 1.0f / std::sqrt(3.0f);
    const Vec3 expected[5] = {{0, 1, 0}, {k, k, k}, {k, k, -k}, {-k, k, -k}, {-k, k, k}};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Vec3Near(e.burstDirections[i], expected[i], 1e-6f));
    EXPECT_FALSE(e.active);

    // Not active: nothing changes, even with a matrix to follow.
    const Matrix4 gun = At(3, 1, 0);
    e.followMatrix = &gun;
    e.alpha = 0.7f;
    Run(e, 5, kStep);
    EXPECT_TRUE(MatrixNear(e.world, IdentityMatrix(), 0.0f));
    EXPECT_EQ(e.alpha, 0.7f);
    EXPECT_EQ(e.intensity, 1.0f);

    e.Restart();
    EXPECT_TRUE(e.active && e.rising);
    EXPECT_GE(e.roll, 0.0f);
    EXPECT_LE(e.roll, 9.99f + 1e-5f);
    Run(e, 1, 0.01f);
    EXPECT_EQ(e.intensity, 1.0f);
    EXPECT_FALSE(e.rising);
    // The flash is the followed matrix turned by its roll about its own up axis.
    EXPECT_TRUE(MatrixNear(e.world, MultiplyMatrix(gun, RotationYMatrix(e.roll)), 1e-6f));
    float darkAt = -1;
    Run(e, 20, 0.01f, [&](int frame) {
        if (darkAt < 0 && !e.active)
            darkAt = frame * 0.01f;
    });
    EXPECT_NEAR(darkAt, 0.11f, 0.011f);
    EXPECT_EQ(e.intensity, 0.0f);
    EXPECT_EQ(e.alpha, 0.0f);
}

// ---- Smoke trail ---------------------------------------------------------------------------------

TEST_F(EffectTest, SmokeTrailLaysAPuffPerIntervalEachLivingTwoSeconds)
{
    CSmokeTrailEffect e;
    e.emitInterval = 0.05f;
    e.Init();
    Matrix4 rocket = At(0, 2, 0);
    e.followMatrix = &rocket;
    size_t steady = 0;
    Run(e, 400, 1.0f / 60.0f, [&](int frame) {
        SetMatrixColumn(rocket, 3, {0, 2, -0.1f * frame});
        if (frame > 200)
            steady = std::max(steady, e.puffs.size());
    });
    // 2 s of puffs at 20 a second.
    EXPECT_GE(steady, 39u);
    EXPECT_LE(steady, 41u);
    for (const SmokePuff& p : e.puffs)
    {
        EXPECT_LE(p.age, 2.0f);
        EXPECT_TRUE(p.variant == 0 || p.variant == 1);
        EXPECT_NEAR(p.size, 1.0f + p.age / 2.0f, 1e-4f);
    }
    // The newest puff is the last, laid where the rocket was.
    EXPECT_LT(e.puffs.back().age, e.puffs.front().age);
    e.Shutdown();
    EXPECT_TRUE(e.puffs.empty());
}

TEST_F(EffectTest, SmokePuffDriftsUnderItsAccelerationAndGoesAfterItsLife)
{
    CSmokeTrailEffect e;
    e.Init();
    Run(e, 7, kStep); // 0.109 s: one puff, laid in the frame the timer passed 0.1 s
    ASSERT_EQ(e.puffs.size(), 1u);
    e.emitInterval = 1000.0f; // no more puffs
    Run(e, 128, kStep);
    ASSERT_EQ(e.puffs.size(), 1u);
    const float age = e.puffs[0].age;
    // v = a t, p = a t^2 / 2 (stepped, so a little behind the exact curve).
    EXPECT_NEAR(e.puffs[0].velocity.z, 0.1f * age, 0.01f);
    EXPECT_NEAR(e.puffs[0].position.z, 0.05f * age * age, 0.01f);
    Run(e, 1, kStep);
    EXPECT_TRUE(e.puffs.empty());

    // An interval of 0 would lay puffs for ever within one frame: it lays none.
    CSmokeTrailEffect broken;
    broken.emitInterval = 0.0f;
    broken.Init();
    Run(broken, 3, kStep);
    EXPECT_TRUE(broken.puffs.empty());
}

// ---- Stasis mine ---------------------------------------------------------------------------------

TEST_F(EffectTest, StasisRingsReachRadiusFiveAtHalfASecondAndPulseEvery1Point3)
{
    CStasisMineEffect e;
    e.Init();
    EXPECT_EQ(e.pulse, 1.0f);
    Run(e, 31, kStep); // 0.484 s
    EXPECT_NEAR(e.radius, 10.0f * 31 * kStep, 1e-4f);
    Run(e, 1, kStep); // 0.5 s
    EXPECT_EQ(e.radius, 5.0f);
    Run(e, 100, kStep);
    EXPECT_EQ(e.radius, 5.0f);
    const float t = 132 * kStep;
    const float rates[5] = {20, -15, 30, -10, 45};
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(e.ringAngle[i], rates[i] * t, 1e-3f);

    // Pulses end when pulse time passes 1.5 s and restart at 0.2 s.
    CStasisMineEffect p;
    p.Init();
    std::vector<float> restarts;
    Run(p, 64 * 5, kStep, [&](int frame) {
        if (p.pulse == 1.0f)
            restarts.push_back(frame * kStep);
    });
    ASSERT_GE(restarts.size(), 3u);
    EXPECT_NEAR(restarts[0], 1.5f, 2 * kStep);
    EXPECT_NEAR(restarts[1] - restarts[0], 1.3f, 2 * kStep);
    EXPECT_NEAR(restarts[2] - restarts[1], 1.3f, 2 * kStep);
    EXPECT_NEAR(p.pulseTime, 0.2f + (64 * 5 * kStep - restarts.back()), 1e-4f);
}

// ---- Sword slash ---------------------------------------------------------------------------------

TEST_F(EffectTest, SlashLaysARibbonForHalfASecondAndEachPointFadesOverOne)
{
    CSwordSlashEffect e;
    e.Init();
    e.size = 1.5f;
    // A blade held at (0, 1, 0) whose first axis points along -z.
    e.world = RotationYMatrix(1.5707964f);
    SetMatrixColumn(e.world, 3, {0, 1, 0});
    Run(e, 4, kStep);
    EXPECT_TRUE(e.points.empty()); // alpha 0: no points

    e.alpha = 0.5f;
    Run(e, 32, kStep);
    ASSERT_EQ(e.points.size(), 32u);
    EXPECT_LE(e.alpha, 0.0f);
    EXPECT_TRUE(Vec3Near(e.points[0].base, {0, 1, 0}, 1e-6f));
    EXPECT_TRUE(Vec3Near(e.points[0].tip, {0, 1, -1.5f}, 1e-5f));
    EXPECT_EQ(e.points[0].time, 0.0f);
    EXPECT_FLOAT_EQ(e.points[31].time, 31 * kStep);
    EXPECT_FLOAT_EQ(e.points[0].life, 1.0f - 31 * kStep);
    Run(e, 1, kStep);
    EXPECT_EQ(e.points.size(), 32u); // the swing is over; the points age on
    Run(e, 31, kStep);
    EXPECT_EQ(e.points.size(), 32u);
    Run(e, 1, kStep);
    EXPECT_EQ(e.points.size(), 31u); // the first point has lived its second
    Run(e, 31, kStep);
    EXPECT_TRUE(e.points.empty());
}

// ---- Explosive mine ------------------------------------------------------------------------------

TEST_F(EffectTest, ExplosiveMineCountsItsTime)
{
    CExplosiveMineEffect e;
    e.time = 9;
    e.Init();
    EXPECT_EQ(e.time, 0.0f);
    Run(e, 96, kStep);
    EXPECT_EQ(e.time, 1.5f);
}

// The ten effect contexts drawing the effect objects through the scene: each effect shows where its
// world matrix (or its particles) put it and nowhere else, its glow pass reaches the glow target
// only with bloom on, the cases each context skips, and the GL state every Render leaves behind.
#include "gl/engine/contexts/ContextScene.h"

#include "engine/contexts/ContextMath.h"
#include "engine/contexts/EyeContext.h"
#include "engine/app/Timer.h"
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
#include "gltools/GLTools.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <ostream>
#include <memory>

using gltest::Brightness;
using gltest::Rgba8;

namespace
{

Matrix4 At(const Vec3& p)
{
    Matrix4 m = IdentityMatrix();
    SetMatrixColumn(m, 3, p);
    return m;
}

// One sample effect of a kind, made to show at `where`.
struct Sample
{
    const char* name;
    int context;
    bool fromAbove;  // a ground effect, seen from above
    Vec3 where;      // where it shows (x, y in front view; x, z from above)
    bool glows;      // has a glow pass
    bool inScene;    // drawn into the scene while bloom is on
    std::function<std::unique_ptr<CEffect>(const Vec3&)> make;
};

std::vector<Sample> Samples()
{
    return {
        {"eye", CONTEXT_EYE, false, {2, 0, 0}, true, true,
         [](const Vec3& p) {
             auto e = std::make_unique<CEyeEffect>();
             e->world = At(p);
             return std::unique_ptr<CEffect>(std::move(e));
         }},
        {"health orb", CONTEXT_HEALTH_ORB, false, {2, 0.5f, 0}, true, true,
         [](const Vec3& p) {
             auto e = std::make_unique<CHealthOrbEffect>();
             e->Init();
             e->pulseTime = 1.0f;
             e->world = At({p.x, p.y - 0.5f, p.z}); // the orb floats half a unit above its effect
             return std::unique_ptr<CEffect>(std::move(e));
         }},
        {"muzzle flash", CONTEXT_MUZZLE_FLASH, false, {2, 0, 0}, true, true,
         [](const Vec3& p) {
             auto e = std::make_unique<CMuzzleFlashEffect>();
             e->Restart();
             e->size = 0.5f;
             e->world = At(p);
             return std::unique_ptr<CEffect>(std::move(e));
         }},
        {"flesh hit", CONTEXT_FLESH_HIT, false, {2, 0, 0}, false, true,
         [](const Vec3& p) {
             auto e = std::make_unique<CFleshHitEffect>();
             e->Init();
             FleshParticle& blood = e->particles[0];
             blood.active = true;
             blood.position = p;
             blood.size = 1.0f;
             blood.alpha = 1.0f;
             return std::unique_ptr<CEffect>(std::move(e));
         }},
        {"stasis mine", CONTEXT_STASIS_MINE, true, {1.5f, 0, 0}, true, true,
         [](const Vec3& p) {
             auto e = std::make_unique<CStasisMineEffect>();
             e->Init();
             e->radius = 0.5f; // the dial's inner ring falls inside the looked-at square
             e->pulseTime = 0.8f;
             e->world = At(p);
             return std::unique_ptr<CEffect>(std::move(e));
         }},
        {"explosive mine", CONTEXT_EXPLOSIVE_MINE, false, {2, 0.5f, 0}, true, true,
         [](const Vec3& p) {
             auto e = std::make_unique<CExplosiveMineEffect>();
             e->time = 5.0f;
             e->world = At({p.x, 0.0f, p.z});
             return std::unique_ptr<CEffect>(std::move(e));
         }},
        {"smoke trail", CONTEXT_SMOKE_TRAIL, false, {2, 0, 0}, false, true,
         [](const Vec3& p) {
             auto e = std::make_unique<CSmokeTrailEffect>();
             e->puffs.push_back({p, {0, 0, 0}, 1.0f, 0.2f, 0.0f, 0});
             return std::unique_ptr<CEffect>(std::move(e));
         }},
        {"explosion", CONTEXT_EXPLOSION, false, {2, 1.2f, 0}, true, true,
         [](const Vec3& p) {
             auto e = std::make_unique<CExplosionEffect>();
             e->world = At({p.x, 0.0f, p.z});
             e->Init();
             // The flash is tested on its own: here only the fireballs and smoke.
             e->flashSize = e->flashAlpha = -1.0f;
             return std::unique_ptr<CEffect>(std::move(e));
         }},
        {"bullet trail", CONTEXT_BULLET_TRAIL, false, {2, -0.5f, 0}, true, false,
         [](const Vec3& p) {
             auto e = std::make_unique<CBulletTrailEffect>();
             e->Init();
             e->start = {p.x - 1.0f, p.y, p.z};
             e->end = {p.x + 1.0f, p.y, p.z};
             e->alpha = 0.25f;
             return std::unique_ptr<CEffect>(std::move(e));
         }},
        {"sword slash", CONTEXT_SWORD_SLASH, false, {2, 0.3f, 0}, true, true,
         [](const Vec3& p) {
             auto e = std::make_unique<CSwordSlashEffect>();
             e->points.push_back({{p.x - 0.5f, -0.5f, 0}, {p.x - 0.5f, 0.5f, 0}, 1.0f, 0.1f});
             e->points.push_back({{p.x + 0.5f, -0.5f, 0}, {p.x + 0.5f, 0.5f, 0}, 1.0f, 0.3f});
             return std::unique_ptr<CEffect>(std::move(e));
         }},
    };
}

class EffectContextsTest : public gltest::ContextScene
{
  protected:
    void SetUp() override
    {
        ContextScene::SetUp();
        GameSrand(7);
    }

    void Show(const Sample& s, const Vec3& where)
    {
        if (s.fromAbove)
            LookFromAbove();
        else
            LookFromFront();
        effect = s.make(where);
        renderer->scene->AddEffect(effect.get(), s.context);
    }

    // Pixels of a square of side 41 around the screen point of (a, b) that differ from the fog (a
    // clear colour, so even the faint tracers count).
    int ChangedAround(float a, float b, uint32_t framebuffer) const
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
        std::vector<uint8_t> px = gltest::ReadRect(ScreenX(a) - 20, ScreenY(b) - 20, 41, 41);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        int changed = 0;
        for (size_t i = 0; i < px.size(); i += 4)
            changed += std::abs(px[i] - fog[0]) + std::abs(px[i + 1] - fog[1]) + std::abs(px[i + 2] - fog[2]) > 15;
        return changed;
    }

    // Pixels of the glow target around the screen point that hold any light.
    int GlowingAround(float a, float b) const
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, renderer->glowFramebuffer);
        std::vector<uint8_t> px = gltest::ReadRect(ScreenX(a) - 20, ScreenY(b) - 20, 41, 41);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        int lit = 0;
        for (size_t i = 0; i < px.size(); i += 4)
            lit += px[i] + px[i + 1] + px[i + 2] > 30;
        return lit;
    }

    static float Second(const Sample& s, const Vec3& v) { return s.fromAbove ? v.z : v.y; }

    std::unique_ptr<CEffect> effect;
};

} // namespace

TEST_F(EffectContextsTest, EachEffectShowsWhereItsWorldPutsItAndNowhereElse)
{
    renderer->bloomEnabled = false;
    for (const Sample& s : Samples())
    {
        SCOPED_TRACE(s.name);
        Show(s, s.where);
        Frame();
        const float b = Second(s, s.where);
        EXPECT_GE(ChangedAround(s.where.x, b, 0), 12);
        EXPECT_EQ(ChangedAround(-s.where.x, b, 0), 0);
        renderer->scene->RemoveEffect(renderer->scene->nodes.back()->id);

        // Moved to the other side, it shows there instead.
        Show(s, {-s.where.x, s.where.y, s.where.z});
        Frame();
        EXPECT_GE(ChangedAround(-s.where.x, b, 0), 12);
        EXPECT_EQ(ChangedAround(s.where.x, b, 0), 0);
        renderer->scene->RemoveEffect(renderer->scene->nodes.back()->id);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

// A context draws the records of its own kind only: an effect registered under another kind's
// context shows nowhere.
TEST_F(EffectContextsTest, AContextPassesOverTheRecordsOfOtherKinds)
{
    renderer->bloomEnabled = false;
    const std::vector<Sample> samples = Samples();
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const Sample& s = samples[i];
        const Sample& stranger = samples[(i + 1) % samples.size()];
        SCOPED_TRACE(testing::Message() << s.name << " under the " << stranger.name << " context");
        Show(s, s.where);
        renderer->scene->nodes.back()->contextId = stranger.context;
        Frame();
        const float b = Second(s, s.where);
        EXPECT_EQ(ChangedAround(s.where.x, b, 0), 0);
        renderer->scene->RemoveEffect(renderer->scene->nodes.back()->id);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(EffectContextsTest, GlowPassesReachTheGlowTargetOnlyWithBloomOn)
{
    BlackFog();
    for (const Sample& s : Samples())
    {
        SCOPED_TRACE(s.name);
        Show(s, s.where);
        const float b = Second(s, s.where);
        FrameWithBloom(true);
        if (s.glows)
            EXPECT_GE(GlowingAround(s.where.x, b), 5);
        else
            EXPECT_EQ(GlowingAround(s.where.x, b), 0);
        // With bloom on the scene pass goes into the scene target (the tracers only into the glow).
        EXPECT_EQ(ChangedAround(s.where.x, b, renderer->sceneFramebuffer) > 0, s.inScene);

        FrameWithBloom(false);
        EXPECT_EQ(GlowingAround(s.where.x, b), 0);
        EXPECT_GT(ChangedAround(s.where.x, b, 0), 0) << "without bloom everything is drawn normally";
        renderer->scene->RemoveEffect(renderer->scene->nodes.back()->id);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(EffectContextsTest, EveryEffectContextLeavesTheSharedStateOff)
{
    for (bool bloom : {false, true})
        for (const Sample& s : Samples())
        {
            SCOPED_TRACE(s.name);
            renderer->bloomEnabled = bloom;
            std::unique_ptr<CEffect> e = s.make(s.where);
            CRenderEffect node;
            node.contextId = s.context;
            node.owner = e.get();
            CRenderShape stranger; // a node of another kind in the run is passed over
            std::vector<CRenderNode*> run = {&stranger, &node};
            glEnable(GL_CULL_FACE);
            glEnable(GL_DEPTH_TEST);
            GLint depthBefore = 0;
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
            renderer->contexts.at(size_t(s.context))->Render(run);
            EXPECT_FALSE(glIsEnabled(GL_BLEND));
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
            EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
            EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
            GLboolean depthWrites = GL_FALSE;
            glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
            EXPECT_TRUE(depthWrites);
            GLint value = -1;
            glGetIntegerv(GL_CURRENT_PROGRAM, &value);
            EXPECT_EQ(value, 0);
            glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
            EXPECT_EQ(value, GL_TEXTURE0);
            glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &value);
            EXPECT_EQ(value, depthBefore);
            float colour[4] = {};
            glGetFloatv(GL_CURRENT_COLOR, colour);
            EXPECT_EQ(colour[0] + colour[1] + colour[2] + colour[3], 4.0f);
            EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        }
}

TEST_F(EffectContextsTest, AnExplosionsFlashShowsOnlyWhileItsValuesAreAboveZero)
{
    renderer->bloomEnabled = false;
    CExplosionEffect e;
    e.world = At({0, -1, 0});
    e.smokeCount = e.fireballCount = 0;
    e.Init();
    renderer->scene->AddEffect(&e, CONTEXT_EXPLOSION);
    struct Case
    {
        float size, alpha;
        bool shows;
    } cases[] = {{3.0f, 1.0f, true}, {3.0f, -0.5f, false}, {-3.0f, 1.0f, false}, {-3.0f, -2.0f, false}, {0.0f, 1.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.alpha);
        e.flashSize = c.size;
        e.flashAlpha = c.alpha;
        Frame();
        EXPECT_EQ(ChangedAround(0, 0, 0) > 100, c.shows);
    }
}

TEST_F(EffectContextsTest, ContextsSkipWhatTheirEffectsSayIsNotThere)
{
    renderer->bloomEnabled = false;
    // A muzzle flash that is not active draws nothing, even with its alpha up.
    CMuzzleFlashEffect flash;
    flash.world = At({2, 0, 0});
    flash.alpha = 1.0f;
    renderer->scene->AddEffect(&flash, CONTEXT_MUZZLE_FLASH);
    // A slash of one point is no ribbon yet.
    CSwordSlashEffect slash;
    slash.points.push_back({{-2.5f, -0.5f, 0}, {-2.5f, 0.5f, 0}, 1.0f, 0.0f});
    renderer->scene->AddEffect(&slash, CONTEXT_SWORD_SLASH);
    // A blood particle not yet emitted is skipped; its neighbour is drawn.
    CFleshHitEffect blood;
    blood.Init();
    blood.particles[0] = {{-2, 1.5f, 0}, {0, 0, 0}, 1.0f, 1.0f, 0.0f, 0.0f, false};
    blood.particles[1] = {{2, 1.5f, 0}, {0, 0, 0}, 1.0f, 1.0f, 0.0f, 0.0f, true};
    renderer->scene->AddEffect(&blood, CONTEXT_FLESH_HIT);
    // A smoke puff at the end of its life is fully clear.
    CSmokeTrailEffect smoke;
    smoke.puffs.push_back({{0, -1.5f, 0}, {0, 0, 0}, 1.0f, 2.0f, 0.0f, 1});
    renderer->scene->AddEffect(&smoke, CONTEXT_SMOKE_TRAIL);
    Frame();
    EXPECT_EQ(ChangedAround(2, 0, 0), 0);
    EXPECT_EQ(ChangedAround(-2.5f, 0, 0), 0);
    EXPECT_EQ(ChangedAround(-2, 1.5f, 0), 0);
    EXPECT_GT(ChangedAround(2, 1.5f, 0), 12);
    EXPECT_EQ(ChangedAround(0, -1.5f, 0), 0);

    // Lit, the same flash shows; seen straight down its long spike, that spike is left out and
    // the rest still drawn.
    flash.Restart();
    Frame();
    EXPECT_GT(ChangedAround(2, 0, 0), 12);
    LookFromAbove();
    flash.world = At({0, 0, 0});
    Frame();
    EXPECT_GT(ChangedAround(0, 0, 0), 12);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(EffectContextsTest, TheEyeClockRunsOnlyInFramesWithEyesAndReachesTheProgramAnEighth)
{
    renderer->bloomEnabled = false;
    auto* eyes = dynamic_cast<CEyeContext*>(renderer->contexts.at(CONTEXT_EYE));
    ASSERT_NE(eyes, nullptr);
    ASSERT_NE(eyes->program, 0u);
    CTimer::GetInstance()->deltaSeconds = 0.5f;
    Frame(); // no eyes yet
    EXPECT_EQ(eyes->elapsed, 0.0f);
    CEyeEffect eye;
    eye.world = At({0, 0, 0});
    renderer->scene->AddEffect(&eye, CONTEXT_EYE);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(eyes->elapsed, 1.0f);
    float seen = 0;
    glGetUniformfvARB(eyes->program, eyes->elapsedTimeUniform, &seen);
    EXPECT_FLOAT_EQ(seen, 0.125f);
    float colourMod[4] = {};
    glGetUniformfvARB(eyes->program, eyes->colorModUniform, colourMod);
    EXPECT_FLOAT_EQ(colourMod[1], -0.3f);
    EXPECT_FLOAT_EQ(colourMod[2], -0.6f);
    // The eyes are red: the glow picture pushed by the colour offset.
    const Rgba8 p = Drawn(512, 384);
    EXPECT_GT(p[0], p[2] + 60) << p;
}


namespace
{
// The mean colour of the lit pixels (brighter than 30 in sum) of a target in a square of side 41
// around a screen point, and how many there are.
struct Lit
{
    double r = 0, g = 0, b = 0;
    int count = 0;
};

Lit LitAround(uint32_t framebuffer, int x, int y)
{
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
    std::vector<uint8_t> px = gltest::ReadRect(x - 20, y - 20, 41, 41);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    Lit lit;
    for (size_t i = 0; i < px.size(); i += 4)
        if (px[i] + px[i + 1] + px[i + 2] > 30)
        {
            lit.r += px[i];
            lit.g += px[i + 1];
            lit.b += px[i + 2];
            ++lit.count;
        }
    if (lit.count)
    {
        lit.r /= lit.count;
        lit.g /= lit.count;
        lit.b /= lit.count;
    }
    return lit;
}

std::ostream& operator<<(std::ostream& out, const Lit& lit)
{
    return out << lit.count << " lit pixels of mean (" << lit.r << ", " << lit.g << ", " << lit.b << ")";
}

// The looks the pictures and tints give each effect (see the effect content list).
bool Red(const Lit& l) { return l.r > l.g + 40 && l.r > l.b + 40; }
bool DarkRed(const Lit& l) { return l.r > 20 && l.g < 10 && l.b < 10; }
bool YellowWhite(const Lit& l) { return l.r > 150 && l.g > 150 && l.b < std::min(l.r, l.g) - 40; }
bool PaleBlue(const Lit& l) { return l.b > l.r + 10 && l.b >= l.g; }
bool Warm(const Lit& l) { return l.r > l.g + 20 && l.g >= l.b; }
bool Grey(const Lit& l) { return std::abs(l.r - l.g) < 8 && std::abs(l.g - l.b) < 8; }
bool HotLight(const Lit& l) { return l.r >= l.g && l.g >= l.b; }
bool NearWhite(const Lit& l) { return std::min({l.r, l.g, l.b}) > 90 && std::max({l.r, l.g, l.b}) - std::min({l.r, l.g, l.b}) < 30; }
bool Nothing(const Lit& l) { return l.count == 0; }
} // namespace

TEST_F(EffectContextsTest, EachEffectShowsItsOwnColoursInTheTargetsItBelongsTo)
{
    struct Look
    {
        const char* name;
        bool (*scene)(const Lit&);
        bool (*glow)(const Lit&);
    };
    const Look looks[] = {
        {"eye", Red, Red},
        {"health orb", Red, Red},
        {"muzzle flash", YellowWhite, YellowWhite},
        {"flesh hit", DarkRed, Nothing},
        {"stasis mine", PaleBlue, PaleBlue},
        {"explosive mine", Warm, Warm},
        {"smoke trail", Grey, Nothing},
        {"explosion", HotLight, HotLight},
        {"bullet trail", Nothing, HotLight},
        {"sword slash", NearWhite, NearWhite},
    };
    BlackFog();
    const std::vector<Sample> samples = Samples();
    ASSERT_EQ(samples.size(), std::size(looks));
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const Sample& s = samples[i];
        ASSERT_STREQ(s.name, looks[i].name);
        SCOPED_TRACE(s.name);
        Show(s, s.where);
        FrameWithBloom(true);
        const int x = ScreenX(s.where.x), y = ScreenY(Second(s, s.where));
        const Lit scene = LitAround(renderer->sceneFramebuffer, x, y);
        const Lit glow = LitAround(renderer->glowFramebuffer, x, y);
        EXPECT_TRUE(looks[i].scene(scene)) << "scene: " << scene;
        EXPECT_TRUE(looks[i].glow(glow)) << "glow: " << glow;
        renderer->scene->RemoveEffect(renderer->scene->nodes.back()->id);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(EffectContextsTest, TheStasisRingsAreBlueAndOnlyInTheGlowTarget)
{
    // The scene shows the dial untinted; the glow pass adds the three turning rings, tinted blue,
    // which reach a little past the dial.
    BlackFog();
    const Sample stasis = Samples()[4];
    ASSERT_STREQ(stasis.name, "stasis mine");
    Show(stasis, stasis.where);
    FrameWithBloom(true);
    const int x = ScreenX(stasis.where.x), y = ScreenY(stasis.where.z);
    const Lit scene = LitAround(renderer->sceneFramebuffer, x, y);
    const Lit glow = LitAround(renderer->glowFramebuffer, x, y);
    EXPECT_GT((glow.b - glow.r) - (scene.b - scene.r), 20.0) << "glow " << glow << ", scene " << scene;
    EXPECT_GT(glow.count, scene.count + 50) << "the rings add to the glow only";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(EffectContextsTest, ASmokePuffShowsTheSheetCellOfItsVariantAndLife)
{
    // A puff a quarter through its life in the sheet's second half is frame 40. What is drawn over
    // the black fog is the cell's light (alpha times brightness): it matches that cell far better
    // than the cells of other lives or of the other variant.
    BlackFog();
    renderer->bloomEnabled = false;
    const TgaImage sheet = ReadTGA("Resource\\Texture\\Effect\\E_TEX_Smoke.tga");
    ASSERT_TRUE(sheet.Valid());
    ASSERT_EQ(sheet.bitsPerPixel, 32);
    CSmokeTrailEffect trail;
    trail.puffs.push_back({{0, 0, 0}, {0, 0, 0}, 3.0f, 0.25f * trail.puffLife, 0.0f, 1});
    LookFromFront();
    renderer->scene->AddEffect(&trail, CONTEXT_SMOKE_TRAIL);
    Frame();
    const int left = ScreenX(-1.5), bottom = ScreenY(-1.5), side = ScreenX(1.5) - left;
    const std::vector<uint8_t> drawn = gltest::ReadRect(left, bottom, side, side);

    // Pearson correlation of the drawn brightness with a frame's light, either way up and either
    // way round (the billboard's axes are the camera's).
    auto match = [&](int frame) {
        const SpriteCell cell = SpriteSheetCell(frame, kSmokeRowHeight);
        double best = -1;
        for (int flip = 0; flip < 4; ++flip)
        {
            double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
            int n = 0;
            for (int j = 4; j < side - 4; j += 2)
                for (int i = 4; i < side - 4; i += 2)
                {
                    double x = (i + 0.5) / side, y = (j + 0.5) / side;
                    if (flip & 1)
                        x = 1 - x;
                    if (flip & 2)
                        y = 1 - y;
                    const double u = cell.u0 + x * (cell.u1 - cell.u0);
                    const double t = cell.vTop + y * (cell.vBottom - cell.vTop);
                    const int col = std::clamp(int(u * sheet.width), 0, sheet.width - 1);
                    const int row = std::clamp(int(t * sheet.height), 0, sheet.height - 1);
                    const uint8_t* texel = &sheet.pixels[(size_t(row) * sheet.width + col) * 4];
                    const double light = texel[3] * (texel[0] + texel[1] + texel[2]);
                    const uint8_t* p = &drawn[(size_t(j) * side + i) * 4];
                    const double seen = p[0] + p[1] + p[2];
                    sx += light;
                    sy += seen;
                    sxx += light * light;
                    syy += seen * seen;
                    sxy += light * seen;
                    ++n;
                }
            const double cov = sxy / n - sx / n * sy / n;
            const double var = (sxx / n - sx / n * sx / n) * (syy / n - sy / n * sy / n);
            best = std::max(best, var > 0 ? cov / std::sqrt(var) : 0.0);
        }
        return best;
    };
    const double own = match(40);
    EXPECT_GT(own, 0.97);
    for (int other : {8, 24, 32, 56, 62})
        EXPECT_GT(own, match(other) + 0.05) << "frame " << other << ": " << match(other) << " against " << own;
    renderer->scene->RemoveEffect(renderer->scene->nodes.back()->id);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(EffectContextsTest, SeveralHeadsInOneRunEachShowTheirEyesInBothTargets)
{
    BlackFog();
    LookFromFront();
    const Sample eye = Samples().front();
    ASSERT_STREQ(eye.name, "eye");
    std::vector<std::unique_ptr<CEffect>> heads;
    for (float x : {-2.0f, 0.0f, 2.0f})
    {
        heads.push_back(eye.make({x, 0, 0}));
        renderer->scene->AddEffect(heads.back().get(), CONTEXT_EYE);
    }
    FrameWithBloom(true);
    for (float x : {-2.0f, 0.0f, 2.0f})
    {
        SCOPED_TRACE(x);
        EXPECT_GE(ChangedAround(x, 0, renderer->sceneFramebuffer), 12);
        EXPECT_GE(GlowingAround(x, 0), 5);
    }
    // Nothing between the heads, in either target.
    EXPECT_EQ(ChangedAround(-1.0f, 0, renderer->sceneFramebuffer), 0);
    EXPECT_EQ(GlowingAround(1.0f, 0), 0);
    for (size_t i = 0; i < heads.size(); ++i)
        renderer->scene->RemoveEffect(renderer->scene->nodes.back()->id);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

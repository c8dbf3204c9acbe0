// The four tile contexts drawing level models through the scene: where the world matrix puts them,
// the conveyor's scroll, the dynamic tiles' tints by group state, the heat grates' overlay and the
// ice's reflection, and which of them reach the glow target (only with bloom on).
#include "gl/engine/contexts/ContextScene.h"

#include "engine/contexts/ConveyorBeltContext.h"
#include "engine/contexts/DynamicTileContext.h"
#include "engine/contexts/HeatGrateContext.h"
#include "engine/contexts/IceContext.h"
#include "engine/models/Model.h"
#include "engine/app/Timer.h"

#include <cmath>
#include <memory>

using gltest::Brightness;
using gltest::Rgba8;

namespace
{

// A level model of one mesh: a 2 by 2 square facing +z (or +y) with a texture of two colours,
// the upper half (t from 0 to 0.5) `top`, the lower half `bottom`.
struct Tile
{
    CModel model;
    CModelInstance instance;
    uint32_t texture = 0;

    Tile(const std::string& meshName, const uint8_t top[3], const uint8_t bottom[3], bool onGround = false,
         uint8_t alpha = 255)
    {
        model.meshes.resize(1);
        model.meshes[0].name = meshName;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        uint8_t pixels[4 * 4];
        for (int row = 0; row < 4; ++row)
        {
            for (int c = 0; c < 3; ++c)
                pixels[row * 4 + c] = row < 2 ? top[c] : bottom[c];
            pixels[row * 4 + 3] = alpha;
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);
        model.texture = texture;
        const uint32_t list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        glBegin(GL_QUADS);
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const float st[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i)
        {
            glTexCoord2f(st[i][0], st[i][1]);
            if (onGround)
            {
                glNormal3f(0, 1, 0);
                glVertex3f(corners[i][0], 0, -corners[i][1]);
            }
            else
            {
                glNormal3f(0, 0, 1);
                glVertex3f(corners[i][0], corners[i][1], 0);
            }
        }
        glEnd();
        glEndList();
        model.displayLists.push_back(list);
    }
    ~Tile()
    {
        glDeleteLists(model.displayLists[0], 1);
        glDeleteTextures(1, &texture);
    }
    void At(float x, float y, float z) { SetMatrixColumn(instance.world, 3, {x, y, z}); }
};

const uint8_t kWhite[3] = {255, 255, 255};
const uint8_t kGrey[3] = {128, 128, 128};
const uint8_t kRed[3] = {230, 20, 20};
const uint8_t kBlue[3] = {20, 20, 230};

class TileContextsTest : public gltest::ContextScene
{
  protected:
    template <typename T> T* Context(int id) { return dynamic_cast<T*>(renderer->contexts.at(size_t(id))); }
    int Add(Tile& tile, int context) { return renderer->scene->AddShape(&tile.model, &tile.instance, context); }
    void SetDelta(float dt) { CTimer::GetInstance()->deltaSeconds = dt; }
};

} // namespace

TEST_F(TileContextsTest, AllSeventeenContextsExistInIdOrder)
{
    ASSERT_EQ(renderer->contexts.size(), size_t(CONTEXT_COUNT));
    for (size_t i = 0; i < renderer->contexts.size(); ++i)
        EXPECT_NE(renderer->contexts[i], nullptr) << i;
    EXPECT_NE(Context<CConveyorBeltContext>(CONTEXT_CONVEYOR_BELT), nullptr);
    EXPECT_NE(Context<CDynamicTileContext>(CONTEXT_DYNAMIC_TILE), nullptr);
    EXPECT_NE(Context<CHeatGrateContext>(CONTEXT_HEAT_GRATE), nullptr);
    EXPECT_NE(Context<CIceContext>(CONTEXT_ICE), nullptr);
    // Every program built, with its inputs found.
    EXPECT_NE(Context<CConveyorBeltContext>(CONTEXT_CONVEYOR_BELT)->fTimeLocation, -1);
    EXPECT_NE(Context<CDynamicTileContext>(CONTEXT_DYNAMIC_TILE)->colorModLocation, -1);
    EXPECT_NE(Context<CHeatGrateContext>(CONTEXT_HEAT_GRATE)->visLocation, -1);
    EXPECT_NE(Context<CIceContext>(CONTEXT_ICE)->viewPositionLocation, -1);
    // A second creation replaces the contexts.
    renderer->CreateContexts();
    EXPECT_EQ(renderer->contexts.size(), size_t(CONTEXT_COUNT));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TileContextsTest, ConveyorScrollsItsTextureAtTheLevelsRate)
{
    renderer->bloomEnabled = false;
    Tile belt("conveyor_belt", kRed, kBlue);
    belt.At(2, 0, 0);
    Add(belt, CONTEXT_CONVEYOR_BELT);
    auto* conveyor = Context<CConveyorBeltContext>(CONTEXT_CONVEYOR_BELT);

    // The upper half of the tile is red at first, whatever material a HUD pass left behind.
    const int x = ScreenX(2), y = ScreenY(0.5);
    SetDelta(0.0f);
    glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
    renderer->Begin2D();
    renderer->End2D();
    Frame();
    Rgba8 before = Drawn(x, y);
    EXPECT_GT(before[0], before[2] + 50) << before;
    EXPECT_TRUE(IsFog(Drawn(ScreenX(-2), y))) << "drawn where the world matrix puts it";

    // Half a texture of scroll later the blue half has moved under the same pixel.
    CLevel::GetInstance()->level = 1;
    SetDelta(0.5f / 1.15f);
    Frame();
    EXPECT_NEAR(conveyor->beltTime, 0.5f, 1e-5f);
    Rgba8 after = Drawn(x, y);
    EXPECT_GT(after[2], after[0] + 50) << after;

    // Level 3's belts run at 0.1361 a second.
    CLevel::GetInstance()->level = 3;
    SetDelta(1.0f / 15.0f);
    const float start = conveyor->beltTime;
    for (int i = 0; i < 15; ++i)
        Frame();
    EXPECT_NEAR(conveyor->beltTime - start, 0.1361f, 1e-4f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TileContextsTest, DynamicTilesTakeTheTintOfTheirGroupsState)
{
    // A floor tile seen from above, as the player sees them.
    LookFromAbove();
    Tile tile("DynamicTile2", kGrey, kGrey, true);
    tile.At(1, 0, 0);
    Add(tile, CONTEXT_DYNAMIC_TILE);
    CLevel* level = CLevel::GetInstance();
    const int x = ScreenX(1), y = ScreenY(0);
    struct Case
    {
        char state;
        int strongest; // the channel the tint raises most
    } cases[] = {{'f', 0}, {'i', 2}};
    renderer->bloomEnabled = false;
    for (const Case& c : cases)
    {
        level->dynamicTileState[0] = 'i'; // another group's state changes nothing
        level->dynamicTileState[1] = c.state;
        Frame();
        const Rgba8 p = Drawn(x, y);
        SCOPED_TRACE(c.state);
        for (int channel = 0; channel < 3; ++channel)
        {
            if (channel != c.strongest)
            {
                EXPECT_GT(p[c.strongest], p[channel] + 40) << p;
            }
        }
        EXPECT_TRUE(IsFog(Drawn(ScreenX(-2), y)));
    }
    // Sand lifts red and green; an unknown state draws exactly as sand.
    level->dynamicTileState[1] = 's';
    Frame();
    const Rgba8 sand = Drawn(x, y);
    level->dynamicTileState[1] = '?';
    Frame();
    EXPECT_TRUE(gltest::Near(Drawn(x, y), sand, 3)) << Drawn(x, y) << sand;
    EXPECT_GT(sand[0], sand[2] + 40) << sand;
    EXPECT_GT(sand[1], sand[2] + 40) << sand;
}

TEST_F(TileContextsTest, OnlyDynamicTilesAndHeatGratesGlowAndOnlyWithBloom)
{
    // Floor tiles seen from above: the dynamic tile's glow copy floats just over it.
    LookFromAbove();
    BlackFog();
    Tile dynamic("DynamicTile1", kGrey, kGrey, true), heat("HeatGrate2", kGrey, kGrey, true),
        ice("IceFloor", kGrey, kGrey, true), belt("conveyor", kGrey, kGrey, true);
    dynamic.At(-1.5f, 0, 1);
    heat.At(1.5f, 0, 1);
    ice.At(-1.5f, 0, -1);
    belt.At(1.5f, 0, -1);
    Add(dynamic, CONTEXT_DYNAMIC_TILE);
    Add(heat, CONTEXT_HEAT_GRATE);
    Add(ice, CONTEXT_ICE);
    Add(belt, CONTEXT_CONVEYOR_BELT);
    CLevel::GetInstance()->dynamicTileState[0] = 'f';
    SetDelta(0.3f);
    for (bool bloom : {true, false})
    {
        SCOPED_TRACE(bloom);
        FrameWithBloom(bloom);
        EXPECT_EQ(GlowAround(ScreenX(-1.5f), ScreenY(1)) > 60, bloom);
        EXPECT_EQ(GlowAround(ScreenX(1.5f), ScreenY(1)) > 60, bloom);
        EXPECT_EQ(GlowAround(ScreenX(-1.5f), ScreenY(-1)), 0);
        EXPECT_EQ(GlowAround(ScreenX(1.5f), ScreenY(-1)), 0);
        // All four are in the picture either way.
        for (float sx : {-1.5f, 1.5f})
            for (float sz : {1.0f, -1.0f})
                EXPECT_FALSE(IsFog(Drawn(ScreenX(sx), ScreenY(sz)), 10)) << sx << " " << sz;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TileContextsTest, HeatGratesGlowOrangeAndPlayThirtyFramesASecond)
{
    renderer->bloomEnabled = false;
    Tile grate("HeatGrate2", kGrey, kGrey);
    grate.At(2, 0, 0);
    Add(grate, CONTEXT_HEAT_GRATE);
    auto* heat = Context<CHeatGrateContext>(CONTEXT_HEAT_GRATE);
    SetDelta(2.5f);
    Frame();
    EXPECT_FLOAT_EQ(heat->elapsed, 2.5f);
    // The heat picture's orange lies over the grey grate somewhere across it.
    int orange = 0;
    for (int x = ScreenX(1.2); x < ScreenX(2.8); x += 4)
        for (int y = ScreenY(-0.8); y < ScreenY(0.8); y += 4)
        {
            const Rgba8 p = Drawn(x, y);
            orange += p[0] > p[2] + 60;
        }
    EXPECT_GT(orange, 20);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TileContextsTest, AStillGrateShowsItsFixedBarsOpaqueWhileAnAnimatedOneBlends)
{
    // A "1" in the mesh name is a cooling grate: the still picture (glowing bars across it), drawn
    // without blending. Both grates here are a quarter opaque, over a black background, so a
    // blended grate comes out at about a quarter of an opaque one's brightness.
    renderer->bloomEnabled = false;
    BlackFog();
    auto* heat = Context<CHeatGrateContext>(CONTEXT_HEAT_GRATE);
    const int left = ScreenX(-0.9), top = ScreenY(0.9), width = ScreenX(0.9) - left, height = ScreenY(-0.9) - top;
    struct Look
    {
        std::vector<uint8_t> first, later;
        double brightness = 0;
    };
    auto look = [&](const char* mesh) {
        Tile grate(mesh, kGrey, kGrey, false, 64);
        const int shape = Add(grate, CONTEXT_HEAT_GRATE);
        heat->elapsed = 0;
        Look seen;
        // The distortion map comes round again after 20/3 seconds (at either clock); the
        // animated picture does not.
        SetDelta(1.0f);
        Frame();
        seen.first = gltest::ReadRect(left, std::min(top, top + height), width, std::abs(height));
        SetDelta(20.0f / 3.0f);
        Frame();
        seen.later = gltest::ReadRect(left, std::min(top, top + height), width, std::abs(height));
        for (size_t i = 0; i < seen.first.size(); i += 4)
            seen.brightness += seen.first[i] + seen.first[i + 1] + seen.first[i + 2];
        seen.brightness /= double(seen.first.size() / 4);
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << mesh;
        renderer->scene->RemoveShape(shape);
        return seen;
    };
    const Look still = look("HeatGrate1"), animated = look("HeatGrate2");

    int moved = 0;
    for (size_t i = 0; i < still.first.size(); ++i)
        moved += std::abs(int(still.first[i]) - int(still.later[i])) > 3;
    EXPECT_LT(moved, int(still.first.size() / 100)) << "the still picture does not move";
    int changed = 0;
    for (size_t i = 0; i < animated.first.size(); ++i)
        changed += std::abs(int(animated.first[i]) - int(animated.later[i])) > 3;
    EXPECT_GT(changed, int(animated.first.size() / 10)) << "the animated picture plays";

    EXPECT_GT(still.brightness, 2.5 * animated.brightness) << still.brightness << " / " << animated.brightness;

    // The still picture's eight bars across the grate: its orange, averaged along each row, swings
    // eight times from top to bottom, far more strongly than at any other rate.
    const auto barStrength = [width](const std::vector<uint8_t>& px) {
        const int rows = int(px.size() / 4) / width;
        std::vector<double> orange(size_t(rows), 0.0);
        double mean = 0;
        for (int y = 0; y < rows; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                const uint8_t* p = &px[(size_t(y) * width + x) * 4];
                orange[size_t(y)] += double(p[0] - p[2]) / width;
            }
            mean += orange[size_t(y)] / rows;
        }
        // The rows span 0.9 of the texture: eight bars a texture are 7.2 swings here.
        const auto swing = [&](double cycles) {
            double re = 0, im = 0;
            for (int y = 0; y < rows; ++y)
            {
                const double angle = 2 * M_PI * cycles * y / rows;
                re += (orange[size_t(y)] - mean) * std::cos(angle);
                im += (orange[size_t(y)] - mean) * std::sin(angle);
            }
            return std::hypot(re, im);
        };
        double others = 0;
        for (double cycles : {2.0, 3.0, 4.5, 10.0, 12.0, 14.5})
            others += swing(cycles) / 6;
        return swing(7.2) / others;
    };
    EXPECT_GT(barStrength(still.first), 3.0) << "bars across the grate";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TileContextsTest, IceMirrorsTheBlueSkyAndUsesThisFramesCamera)
{
    renderer->bloomEnabled = false;
    LookFromAbove();
    Tile ice("IceFloor", kGrey, kGrey, true);
    ice.At(1, 0, 0);
    Add(ice, CONTEXT_ICE);
    Frame();
    const Rgba8 p = Drawn(ScreenX(1), ScreenY(0));
    EXPECT_GT(p[2], p[0] + 15) << p;
    EXPECT_FALSE(IsFog(p, 10));
    // The view position reaches the program: looking from elsewhere changes the reflection.
    auto* context = Context<CIceContext>(CONTEXT_ICE);
    GLfloat seen[4] = {};
    auto* program = &context->program;
    glGetUniformfvARB(*program, context->viewPositionLocation, seen);
    EXPECT_FLOAT_EQ(seen[1], 5.0f);
    EXPECT_FLOAT_EQ(seen[3], 1.0f);
    SetMatrixColumn(camera->transform, 3, {1, 0.5f, 12});
    Frame();
    glGetUniformfvARB(*program, context->viewPositionLocation, seen);
    EXPECT_FLOAT_EQ(seen[0], 1.0f);
    EXPECT_FLOAT_EQ(seen[1], 0.5f);
    EXPECT_FLOAT_EQ(seen[2], 12.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TileContextsTest, ModelsWithoutMeshesAreSkippedExceptByTheConveyor)
{
    renderer->bloomEnabled = false;
    CModel empty;
    empty.sphere = {0.0f, {0, 0, 0}}; // queued every frame
    CModelInstance where;
    SetMatrixColumn(where.world, 3, {2, 0, 0});
    for (int context : {CONTEXT_DYNAMIC_TILE, CONTEXT_HEAT_GRATE, CONTEXT_ICE})
        renderer->scene->AddShape(&empty, &where, context);
    // The conveyor draws the placeholder sphere of its model's bounding sphere.
    CModel ball;
    ball.sphere = {0.5f, {0, 0, 0}};
    CModelInstance left;
    SetMatrixColumn(left.world, 3, {-2, 0, 0});
    renderer->scene->AddShape(&ball, &left, CONTEXT_CONVEYOR_BELT);
    Frame();
    EXPECT_TRUE(IsFog(Drawn(ScreenX(2), ScreenY(0))));
    EXPECT_FALSE(IsFog(Drawn(ScreenX(-2), ScreenY(0)), 10));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

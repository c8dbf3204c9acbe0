// The shape contexts drawing models through the scene: the toon program's fill and outline where
// the world matrix puts a model, the glowing outline in the bloom, poses, placeholder spheres and
// the blank context; read back from the buffers.
#include "gl/RendererFixture.h"

#include "engine/math/Camera.h"
#include "engine/models/ModelManager.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/render/TextureManager.h"
#include "engine/contexts/ToonContext.h"
#include "engine/contexts/ToonPrograms.h"
#include "gltools/GLTools.h"
#include "support/TestFiles.h"
#include "unit/engine/models/ModelBytes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using gltest::Brightness;
using gltest::Near;
using gltest::ReadPixel;
using gltest::Rgba8;
using namespace modelbytes;

namespace
{
// Where a point x units right of the view axis and d units away lands on the 35-degree
// projection of a 768-pixel-high view.
int ScreenX(double x, double d)
{
    return 512 + int(std::lround(x / d / std::tan(17.5 * M_PI / 180.0) * 384));
}
const int kRightOfCentre = ScreenX(2, 10);

Bytes CubeModel(int meshes, const std::string& texture = "")
{
    CubeMesh cube(0.5f);
    Bytes b;
    b.Text(texture).U32(uint32_t(meshes));
    if (meshes >= 1)
        b.Mesh("body", cube.positions, cube.indices, cube.normals);
    if (meshes >= 2)
        b.Mesh("markerAttach", {{0, 0, 0.5f}}, {});
    int bones = meshes < 2 ? 1 : meshes;
    b.U32(uint32_t(bones));
    for (int i = 0; i < bones; ++i)
        b.I32(i).Text("bone");
    b.Node(0, IdentityMatrix(), bones == 2 ? std::vector<int32_t>{1} : std::vector<int32_t>{});
    if (bones == 2)
        b.Node(1, IdentityMatrix(), {});
    return b;
}

class ToonTest : public gltest::RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        renderer->CreateContexts();
        // The camera ten units in front of the origin, looking along -z; its left is -x.
        CCamera* camera = new CCamera();
        const float m[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 10, 1};
        std::copy(m, m + 16, camera->transform.m);
        renderer->scene->gameCamera = camera;
        // A white light shining from the camera's side onto the model's front.
        CLight* light = new CLight();
        light->position[0] = 0;
        light->position[1] = 0;
        light->position[2] = 1;
        light->position[3] = 0;
        renderer->scene->AddLight(light);
    }

    void TearDown() override
    {
        CModelManager::GetInstance()->Clear();
        if (renderer)
            renderer->ResetLevel();
        RendererTest::TearDown();
    }

    // Loads a model from bytes through a list of its own and the library.
    CModel* Load(const std::string& name, const Bytes& bytes)
    {
        const std::string path = testfiles::TempPath(name + ".hkm");
        EXPECT_TRUE(testfiles::WriteBytes(path, bytes.data));
        const std::string list = testfiles::TempPath(name + ".txt");
        EXPECT_TRUE(testfiles::WriteText(list, name + " : " + path + "\n"));
        CModelManager::GetInstance()->LoadModelList(list);
        CModel* model = CModelManager::GetInstance()->GetModel(name);
        EXPECT_NE(model, nullptr);
        return model;
    }

    // The shipped zombie, through a list of its own.
    CModel* LoadZombie(const std::string& name)
    {
        const std::string list = testfiles::TempPath(name + ".txt");
        EXPECT_TRUE(testfiles::WriteText(list, name + " : Resource\\Models\\Object\\zombie1.hkm\n"));
        CModelManager::GetInstance()->LoadModelList(list);
        CModel* zombie = CModelManager::GetInstance()->GetModel(name);
        EXPECT_NE(zombie, nullptr);
        return zombie;
    }

    // Two boxes of the half-size, the second on a bone placed by `arm` under the first, which is
    // turned about y.
    CModel* LoadBoxPair(const std::string& name, float half, const Matrix4& arm)
    {
        CubeMesh box(half);
        Bytes b;
        b.Text("").U32(2);
        for (const char* mesh : {"hips", "arm"})
            b.Mesh(mesh, box.positions, box.indices, box.normals);
        b.U32(2).I32(0).Text("hips").I32(1).Text("arm");
        b.Node(0, MatrixFromAxisAngle(0.5f, 0.0f, 1.0f, 0.0f), {1}).Node(1, arm, {});
        return Load(name, b);
    }

    // Drops the model's own texture so the fill shows the renderer's white stand-in.
    void UseNoTexture(CModel* model)
    {
        renderer->textures->Release(model->texture);
        model->texture = 0;
    }

    void Frame()
    {
        renderer->BeginFrame();
        renderer->RenderScene();
    }

    // The whole 1024 x 768 picture of a framebuffer, RGBA.
    static std::vector<uint8_t> Picture(uint32_t framebuffer)
    {
        std::vector<uint8_t> pixels(1024 * 768 * 4);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
        glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        return pixels;
    }

    Rgba8 Pixel(uint32_t framebuffer, int x, int y)
    {
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
        Rgba8 p = ReadPixel(x, y);
        glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        return p;
    }

    // The last x of a run of pixels from `fromX` rightwards along row y that pass the test.
    template <typename Test> int RunEnd(uint32_t framebuffer, int fromX, int y, Test test)
    {
        int x = fromX;
        while (x + 1 < 1024 && test(Pixel(framebuffer, x + 1, y)))
            ++x;
        return x;
    }

    static bool Green(const Rgba8& p) { return p[1] > 150 && p[0] < 100 && p[2] < 100; }
    static bool Dark(const Rgba8& p) { return Brightness(p) < 150; }
    static bool Red(const Rgba8& p) { return p[0] > 150 && p[1] < 60 && p[2] < 60; }

    CModelInstance instance;
    const Rgba8 kFog{153, 153, 153, 255};
};
} // namespace

TEST_F(ToonTest, TheToonProgramBuildsWithItsDimUniform)
{
    auto* toon = dynamic_cast<CToonContext*>(renderer->contexts.at(CONTEXT_TOON));
    ASSERT_NE(toon, nullptr);
    EXPECT_NE(toon->program, 0u);
    EXPECT_GE(toon->fDimLocation, 0);
    EXPECT_EQ(toon->fillList, toon->outlineList + 1);
    EXPECT_EQ(toon->endList, toon->outlineList + 2);
    EXPECT_NE(renderer->contexts.at(CONTEXT_BLANK), nullptr);
    EXPECT_NE(renderer->contexts.at(CONTEXT_DEBUG), nullptr);
    EXPECT_EQ(renderer->contexts.size(), size_t(CONTEXT_COUNT));
}

TEST_F(ToonTest, TheFillAndItsOutlineShowWhereTheWorldMatrixPutsTheModel)
{
    renderer->bloomEnabled = false;
    CModel* model = Load("toon_cube", CubeModel(2));
    UseNoTexture(model);
    instance.world = Translation(2, 0, 0);
    instance.useDiffuse = true;
    instance.diffuse[0] = instance.diffuse[2] = 0.0f; // green
    renderer->scene->AddShape(model, &instance, CONTEXT_TOON);
    Frame();

    Rgba8 centre = ReadPixel(kRightOfCentre, 384);
    EXPECT_TRUE(Green(centre)) << centre;
    EXPECT_TRUE(Near(ReadPixel(512, 384), kFog, 2)) << ReadPixel(512, 384);
    // Past the fill's right edge the silhouette is outlined in black before the fog starts.
    int edge = RunEnd(0, kRightOfCentre, 384, Green);
    EXPECT_NEAR(edge, ScreenX(2.5, 9.5), 2); // the front face's right edge
    bool outlined = false;
    for (int x = edge + 1; x <= edge + 3; ++x)
        outlined = outlined || Dark(ReadPixel(x, 384));
    EXPECT_TRUE(outlined) << ReadPixel(edge + 1, 384) << ReadPixel(edge + 2, 384);
    EXPECT_TRUE(Near(ReadPixel(edge + 6, 384), kFog, 3)) << ReadPixel(edge + 6, 384);

    // Moving the world matrix moves the picture.
    instance.world = Translation(-2, 0, 0);
    Frame();
    EXPECT_TRUE(Green(ReadPixel(1024 - kRightOfCentre, 384)));
    EXPECT_TRUE(Near(ReadPixel(kRightOfCentre, 384), kFog, 2));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ToonTest, TheFillFadesIntoTheFogByTheSquareOfItsDistance)
{
    renderer->bloomEnabled = false;
    CModel* model = Load("toon_fog_cube", CubeModel(2));
    UseNoTexture(model);
    instance.world = Translation(2, 0, 0);
    instance.useDiffuse = true;
    instance.diffuse[0] = instance.diffuse[2] = 0.0f; // green: red and blue come from the fog alone
    renderer->scene->AddShape(model, &instance, CONTEXT_TOON);

    glFogf(GL_FOG_DENSITY, 0.0f);
    Frame();
    const Rgba8 clear = ReadPixel(kRightOfCentre, 384);
    ASSERT_TRUE(Green(clear)) << clear;

    // The pixel shows the front face's point (2, 0, 0.5), 9.5 units in front of the camera. With
    // density times distance at 1.4 the fog keeps exp(-1.96) of the colour; a plain exp fog would keep
    // exp(-1.4), no fog all of it.
    const double distance = std::sqrt(2.0 * 2.0 + 9.5 * 9.5);
    const double density = 1.4 / distance;
    glFogf(GL_FOG_DENSITY, float(density));
    Frame();
    const Rgba8 fogged = ReadPixel(kRightOfCentre, 384);
    glFogf(GL_FOG_DENSITY, renderer->fogDensity);
    const double kept = std::exp(-1.96);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(double(fogged[c]), kFog[c] + (double(clear[c]) - kFog[c]) * kept, 3.0)
            << "channel " << c << ": " << fogged << " from " << clear;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ToonTest, EveryLightVariantOfTheToonProgramBuildsWithItsDimUniform)
{
    for (uint32_t key = 0; key < CToonPrograms::kVariants; ++key)
    {
        const uint32_t program = LoadShaderPair("Resource\\Data\\Shaders\\toon.vp",
                                                "Resource\\Data\\Shaders\\toon.fp", ToonVariantPrelude(key));
        ASSERT_NE(program, 0u) << ToonVariantPrelude(key);
        EXPECT_GE(glGetUniformLocationARB(program, "fDim"), 0) << ToonVariantPrelude(key);
        glDeleteObjectARB(program);
    }
}

// The toon context compiles its program for the kinds of light in slots 0 and 1, so each case
// lights the white cube's front face (its centre 9.5 units before the camera) with lights whose
// kind matters: read as the other kind, each would land the centre in another band.
TEST_F(ToonTest, EachLightSlotLightsAsItsOwnKindAndColour)
{
    renderer->bloomEnabled = false;
    CModel* model = Load("lit_cube", CubeModel(2));
    UseNoTexture(model);
    renderer->scene->AddShape(model, &instance, CONTEXT_TOON);
    renderer->scene->AddLight(new CLight());
    ASSERT_EQ(renderer->scene->lights.size(), 2u);

    struct Light
    {
        float position[4]; // world space; w 1 a point light
        float diffuse[3];
    };
    struct Case
    {
        const char* what;
        Light lights[2];
        double level[3]; // the summed light the face's centre gets, per channel
    };
    // The camera looks down -z from z = 10; the face is at z = 0.5, a point light at z = 2 is 1.5
    // in front of it, and world -x is the camera's right.
    const Case cases[] = {
        {"a point light in slot 0 (as a direction it points away)",
         {{{0, 0, 2, 1}, {1, 1, 1}}, {{0, 0, 1, 0}, {0, 0, 0}}},
         {1, 1, 1}},
        {"a slanted directional light in slot 1 (as a point it would face the face)",
         {{{0, 0, 1, 0}, {0, 0, 0}}, {{-1, 0, 1, 0}, {1, 1, 1}}},
         {M_SQRT1_2, M_SQRT1_2, M_SQRT1_2}},
        {"two point lights",
         {{{0, 0, 2, 1}, {0.6f, 0.6f, 0.6f}}, {{0, 0, 2, 1}, {0.3f, 0.3f, 0.3f}}},
         {0.9, 0.9, 0.9}},
        {"two directional lights, the second from behind (as a point it would be in front)",
         {{{0, 0, 1, 0}, {0.3f, 0.3f, 0.3f}}, {{0, 0, -1, 0}, {0.6f, 0.6f, 0.6f}}},
         {0.3, 0.3, 0.3}},
        {"a red point light keeps its colour",
         {{{0, 0, 2, 1}, {1, 0, 0}}, {{0, 0, 1, 0}, {0, 0, 0}}},
         {1, 0, 0}},
    };
    const float kNone[4] = {0, 0, 0, 1};
    const double dim = renderer->toonDim;
    const double fogDepth = renderer->fogDensity * 9.5;
    const double fog = std::exp(-fogDepth * fogDepth);
    for (const Case& c : cases)
    {
        for (int i = 0; i < 2; ++i)
        {
            const GLenum gl = GLenum(GL_LIGHT0 + i);
            std::copy(c.lights[i].position, c.lights[i].position + 4, renderer->scene->lights[i]->position);
            const float diffuse[4] = {c.lights[i].diffuse[0], c.lights[i].diffuse[1], c.lights[i].diffuse[2], 1};
            glLightfv(gl, GL_DIFFUSE, diffuse);
            glLightfv(gl, GL_AMBIENT, kNone);
            glLightf(gl, GL_CONSTANT_ATTENUATION, 1.0f);
            glLightf(gl, GL_LINEAR_ATTENUATION, 0.0f);
            glLightf(gl, GL_QUADRATIC_ATTENUATION, 0.0f);
        }
        Frame();
        const double level = std::max(c.level[0], std::max(c.level[1], c.level[2]));
        const double band = level > 0.8 ? 1.0 : level > 0.45 ? 0.72 : level > 0.12 ? 0.42 : 0.0;
        const double shade = dim + (1.0 - dim) * band;
        const Rgba8 centre = ReadPixel(512, 384);
        for (int k = 0; k < 3; ++k)
        {
            const double lit = 255.0 * shade * (level > 0.0 ? c.level[k] / level : 1.0);
            EXPECT_NEAR(double(centre[k]), kFog[k] + (lit - kFog[k]) * fog, 4.0)
                << c.what << ", channel " << k << ": " << centre;
        }
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ToonTest, WithoutUseDiffuseTheFillIsWhiteLightOnTheTexture)
{
    renderer->bloomEnabled = false;
    CModel* model = Load("white_cube", CubeModel(2));
    UseNoTexture(model);
    instance.diffuse[0] = 0.0f; // ignored while useDiffuse is clear
    renderer->scene->AddShape(model, &instance, CONTEXT_TOON);
    Frame();
    Rgba8 centre = ReadPixel(512, 384);
    EXPECT_GT(centre[0], 200) << centre;
    EXPECT_TRUE(Near(centre, {centre[0], centre[0], centre[0], 255}, 3)) << centre;
}

TEST_F(ToonTest, SingleMeshModelsGetTheirOwnMaterialWhateverThe2DPassLeft)
{
    renderer->bloomEnabled = false;
    CModel* model = Load("one_mesh", CubeModel(1));
    UseNoTexture(model);
    renderer->scene->AddShape(model, &instance, CONTEXT_TOON);
    for (bool useDiffuse : {false, true})
    {
        // A HUD pass: colour material on while the current colour is black.
        glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        renderer->Begin2D();
        renderer->End2D();
        instance.useDiffuse = useDiffuse;
        instance.diffuse[0] = 0.0f;
        Frame();
        Rgba8 centre = ReadPixel(512, 384);
        EXPECT_GT(centre[1], 200) << centre;
        EXPECT_EQ(centre[0] < 100, useDiffuse) << centre;
    }
}

TEST_F(ToonTest, AColouredOutlineGlowsOnlyWithBloomAndOnlyForSeveralMeshes)
{
    CModel* model = Load("glow_cube", CubeModel(2));
    UseNoTexture(model);
    instance.outline[0] = 1.0f;
    instance.outline[1] = instance.outline[2] = 0.0f;
    renderer->scene->AddShape(model, &instance, CONTEXT_TOON);
    ASSERT_TRUE(renderer->bloomEnabled);
    Frame();
    // The glow target holds wide red lines around the silhouette and nothing far from it.
    int glowing = 0;
    for (int x = 430; x < 600; ++x)
        glowing += Red(Pixel(renderer->glowFramebuffer, x, 384));
    EXPECT_GE(glowing, 8);
    EXPECT_EQ(Pixel(renderer->glowFramebuffer, 200, 384), (Rgba8{0, 0, 0, 0}));
    // In the scene the outline is red and narrow.
    int edge = RunEnd(renderer->sceneFramebuffer, 512, 384, [](const Rgba8& p) { return p[1] > 150; });
    bool redEdge = false;
    for (int x = edge + 1; x <= edge + 3; ++x)
        redEdge = redEdge || Red(Pixel(renderer->sceneFramebuffer, x, 384));
    EXPECT_TRUE(redEdge);

    struct Case
    {
        const char* what;
        float outline[4];
        bool bloom;
        int meshes;
    };
    const Case noGlow[] = {{"black with half alpha", {0, 0, 0, 0.5f}, true, 2},
                           {"red with bloom off", {1, 0, 0, 1}, false, 2},
                           {"red on a single mesh", {1, 0, 0, 1}, true, 1}};
    CModel* single = Load("single_cube", CubeModel(1));
    for (const Case& c : noGlow)
    {
        renderer->scene->RemoveShape(renderer->scene->nodes.front()->id);
        std::copy(c.outline, c.outline + 4, instance.outline);
        renderer->scene->AddShape(c.meshes == 2 ? model : single, &instance, CONTEXT_TOON);
        renderer->bloomEnabled = true;
        renderer->BeginFrame(); // clears the glow target
        renderer->bloomEnabled = c.bloom;
        renderer->RenderScene();
        int red = 0;
        for (int x = 430; x < 600; ++x)
            red += Red(Pixel(renderer->glowFramebuffer, x, 384));
        EXPECT_EQ(red, 0) << c.what;
    }
}

TEST_F(ToonTest, SeveralGlowingOutlinesInOneRunEachGlowInTheirColourAndTheFillsStayInTheScene)
{
    CModel* model = Load("glow_row_cube", CubeModel(2));
    UseNoTexture(model);
    // Red glow on the left, a black outline in the middle, green glow on the right.
    CModelInstance left, right;
    left.world = Translation(-2.5f, 0, 0);
    left.outline[0] = 1.0f;
    right.world = Translation(2.5f, 0, 0);
    right.outline[1] = 1.0f;
    renderer->scene->AddShape(model, &left, CONTEXT_TOON);
    renderer->scene->AddShape(model, &instance, CONTEXT_TOON);
    renderer->scene->AddShape(model, &right, CONTEXT_TOON);
    ASSERT_TRUE(renderer->bloomEnabled);
    Frame();

    auto count = [&](uint32_t framebuffer, double fromX, double toX, auto test)
    {
        int n = 0;
        for (int x = ScreenX(fromX, 10); x <= ScreenX(toX, 10); ++x)
            n += test(Pixel(framebuffer, x, 384)) ? 1 : 0;
        return n;
    };
    const auto lit = [](const Rgba8& p) { return !(p == Rgba8{0, 0, 0, 0}); };
    EXPECT_GE(count(renderer->glowFramebuffer, -3.3, -1.7, Red), 8);
    EXPECT_EQ(count(renderer->glowFramebuffer, -3.3, -1.7, Green), 0);
    EXPECT_GE(count(renderer->glowFramebuffer, 1.7, 3.3, Green), 8);
    EXPECT_EQ(count(renderer->glowFramebuffer, 1.7, 3.3, Red), 0);
    EXPECT_EQ(count(renderer->glowFramebuffer, -0.8, 0.8, lit), 0);

    // All three fills, and the black outline, are in the scene target and not in the glow.
    for (double x : {-2.5, 0.0, 2.5})
    {
        const Rgba8 fill = Pixel(renderer->sceneFramebuffer, ScreenX(x, 9.5), 384);
        EXPECT_GT(Brightness(fill), 200) << "fill at " << x << ": " << fill;
    }
    const int middleEdge = RunEnd(renderer->sceneFramebuffer, 512, 384, [](const Rgba8& p) { return Brightness(p) > 200; });
    bool darkEdge = false;
    for (int x = middleEdge + 1; x <= middleEdge + 3; ++x)
        darkEdge = darkEdge || Dark(Pixel(renderer->sceneFramebuffer, x, 384));
    EXPECT_TRUE(darkEdge);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ToonTest, ABoneShowsItsPoseMatrixOnlyWhileItsBitIsSet)
{
    renderer->bloomEnabled = false;
    CubeMesh left(0.5f);
    Bytes b;
    b.Text("").U32(2).Mesh("root", {{0, 0, 0}}, {}).Mesh("box", left.positions, left.indices, left.normals);
    b.U32(2).I32(0).Text("root").I32(1).Text("box");
    b.Node(0, IdentityMatrix(), {1}).Node(1, Translation(-2, 0, 0), {});
    CModel* model = Load("posed", b);
    UseNoTexture(model);
    instance.ResizePose(2);
    instance.boneMatrices[1] = Translation(2, 0, 0);
    renderer->scene->AddShape(model, &instance, CONTEXT_TOON);

    // The bind matrix puts the box on the left although the pose holds a matrix for it.
    Frame();
    EXPECT_GT(Brightness(ReadPixel(1024 - kRightOfCentre, 384)), 500);
    EXPECT_TRUE(Near(ReadPixel(kRightOfCentre, 384), kFog, 2));
    instance.animated[1] = true;
    Frame();
    EXPECT_TRUE(Near(ReadPixel(1024 - kRightOfCentre, 384), kFog, 2));
    EXPECT_GT(Brightness(ReadPixel(kRightOfCentre, 384)), 500);
    // A pose shorter than the bones: the missing bone is not animated.
    instance.ResizePose(1);
    Frame();
    EXPECT_GT(Brightness(ReadPixel(1024 - kRightOfCentre, 384)), 500);
}

TEST_F(ToonTest, AModelWithoutMeshesIsASphereForTheToonContextAndNothingForTheBlankOne)
{
    renderer->bloomEnabled = false;
    CModel* model = Load("no_meshes", CubeModel(0));
    ASSERT_TRUE(model->meshes.empty());
    UseNoTexture(model);
    model->sphere = {1.0f, {2.0f, 0.0f, 0.0f}};
    renderer->scene->AddShape(model, &instance, CONTEXT_TOON);
    Frame();
    EXPECT_GT(Brightness(ReadPixel(kRightOfCentre, 384)), 500);
    EXPECT_TRUE(Near(ReadPixel(512, 384), kFog, 2));

    renderer->scene->RemoveShape(renderer->scene->nodes.front()->id);
    renderer->scene->AddShape(model, &instance, CONTEXT_BLANK);
    Frame();
    EXPECT_TRUE(Near(ReadPixel(kRightOfCentre, 384), kFog, 2));
    EXPECT_TRUE(glIsEnabled(GL_FOG));
}

TEST_F(ToonTest, TheBlankContextDrawsWithTheCurrentStateAndNoFog)
{
    renderer->bloomEnabled = false;
    CModel* model = Load("blank_cube", CubeModel(2));
    renderer->scene->AddShape(model, &instance, CONTEXT_BLANK);
    glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    Frame();
    Rgba8 centre = ReadPixel(512, 384);
    EXPECT_TRUE(Near(centre, {0, 0, 255, 255}, 2)) << centre; // flat blue, no fog mixed in
}

TEST_F(ToonTest, APosedModelDrawsAsItsBoneTreeOfDisplayListsDoes)
{
    // Three boxes down a chain of turned, moved and unevenly scaled bones, lit from two sides, so
    // a normal turned the wrong way puts the light bands elsewhere.
    CubeMesh box(0.6f);
    Bytes b;
    b.Text("").U32(3);
    for (const char* name : {"hips", "chest", "arm"})
        b.Mesh(name, box.positions, box.indices, box.normals);
    b.U32(3).I32(0).Text("hips").I32(1).Text("chest").I32(2).Text("arm");
    Matrix4 chest = MultiplyMatrix(Translation(0.4f, 1.1f, 0.0f), MatrixFromAxisAngle(0.7f, 0.0f, 0.0f, 1.0f));
    Matrix4 arm = MultiplyMatrix(Translation(1.2f, 0.2f, 0.3f), MatrixFromAxisAngle(0.9f, 1.0f, 0.3f, 0.0f));
    ScaleMatrix({1.4f, 0.6f, 0.9f}, arm);
    b.Node(0, MatrixFromAxisAngle(0.5f, 0.0f, 1.0f, 0.0f), {1}).Node(1, chest, {2}).Node(2, arm, {});
    CModel* model = Load("posed_chain", b);
    UseNoTexture(model);
    CLight* side = new CLight();
    side->position[0] = 0.8f;
    side->position[1] = 0.5f;
    side->position[2] = 0.3f;
    side->position[3] = 0.0f;
    renderer->scene->AddLight(side);
    instance.world = Translation(-0.5f, -1.0f, 0.0f);
    instance.ResizePose(3);
    instance.boneMatrices[1] = MultiplyMatrix(chest, MatrixFromAxisAngle(-0.4f, 1.0f, 0.0f, 0.0f));
    instance.animated[1] = true;
    instance.outline[0] = 1.0f; // a glowing outline, so all three passes draw the model
    renderer->scene->AddShape(model, &instance, CONTEXT_TOON);
    renderer->bloomEnabled = true;
    auto* toon = dynamic_cast<CToonContext*>(renderer->contexts.at(CONTEXT_TOON));
    ASSERT_NE(toon, nullptr);

    Frame();
    ASSERT_EQ(toon->posedRanges.size(), 1u);
    EXPECT_EQ(toon->posedRanges[0].indexCount, 3 * box.indices.size()); // one draw for all three boxes
    const auto posedScene = Picture(renderer->sceneFramebuffer);
    const auto posedGlow = Picture(renderer->glowFramebuffer);

    // Without its vertices the model goes through its display lists, bone by bone.
    for (CMesh& mesh : model->meshes)
        mesh.ReleaseGeometry();
    Frame();
    EXPECT_EQ(toon->posedRanges.at(0).indexCount, 0u);
    const auto listScene = Picture(renderer->sceneFramebuffer);
    const auto listGlow = Picture(renderer->glowFramebuffer);

    // The same picture but for rounding: fewer than 0.1% of the values move by more than 3.
    struct Pair
    {
        const char* what;
        const std::vector<uint8_t>& posed;
        const std::vector<uint8_t>& lists;
        size_t leastLit; // values that differ from the clear colour: the model is in the picture
    };
    for (const Pair& p : {Pair{"scene", posedScene, listScene, 20000}, Pair{"glow", posedGlow, listGlow, 2000}})
    {
        size_t moved = 0, lit = 0;
        for (size_t i = 0; i < p.posed.size(); ++i)
        {
            moved += std::abs(int(p.posed[i]) - int(p.lists[i])) > 3;
            lit += p.lists[i] != p.lists[i % 4]; // the corner pixel shows the clear colour
        }
        EXPECT_GT(lit, p.leastLit) << p.what;
        EXPECT_LT(double(moved), 0.001 * double(p.posed.size())) << p.what << ": " << moved << " values moved";
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ToonTest, TheSilhouetteOutlineDrawsWhatEveryBackFaceAsLinesDrew)
{
    // A shipped character, turned and leaning so its arms cross its body, near enough to fill a
    // good part of the view, and a box chain whose bones turn and stretch its boxes.
    CModel* zombie = LoadZombie("zombie");
    ASSERT_NE(zombie, nullptr);
    ASSERT_GE(zombie->meshes.size(), 2u);
    Matrix4 arm = MultiplyMatrix(Translation(1.0f, 0.6f, 0.3f), MatrixFromAxisAngle(0.9f, 1.0f, 0.3f, 0.0f));
    ScaleMatrix({1.6f, 0.5f, 0.9f}, arm);
    CModel* chain = LoadBoxPair("silhouette_chain", 0.6f, arm);

    CModelInstance standing, boxes;
    standing.world = MultiplyMatrix(Translation(-0.8f, -1.2f, 4.0f), MatrixFromAxisAngle(2.4f, 0.2f, 1.0f, 0.1f));
    boxes.world = Translation(1.6f, 0.2f, 1.0f);
    boxes.outline[1] = 1.0f; // a glowing outline, in the scene and in the glow
    renderer->scene->AddShape(zombie, &standing, CONTEXT_TOON);
    renderer->scene->AddShape(chain, &boxes, CONTEXT_TOON);
    renderer->bloomEnabled = true;
    auto* toon = dynamic_cast<CToonContext*>(renderer->contexts.at(CONTEXT_TOON));
    ASSERT_NE(toon, nullptr);

    Frame();
    ASSERT_EQ(toon->posedRanges.size(), 2u);
    for (const PosedRange& range : toon->posedRanges)
    {
        // Fewer than half the lines of the back faces (about half the triangles, three lines each).
        const uint32_t triangles = range.indexCount / 3;
        EXPECT_TRUE(range.silhouette);
        EXPECT_GT(range.lineCount, 0u);
        EXPECT_LT(range.lineCount / 2, triangles * 3 / 4);
    }
    const auto silhouetteScene = Picture(renderer->sceneFramebuffer);
    const auto silhouetteGlow = Picture(renderer->glowFramebuffer);
    toon->silhouetteOutlines = false;
    Frame();
    EXPECT_FALSE(toon->posedRanges.at(0).silhouette);
    const auto backFacesScene = Picture(renderer->sceneFramebuffer);
    const auto backFacesGlow = Picture(renderer->glowFramebuffer);

    // The same picture within the renderer's tolerance: fewer than 0.1% of the values move by more
    // than 3, while the outlines themselves make many thousands of dark values.
    size_t moved = 0, dark = 0;
    for (size_t i = 0; i < silhouetteScene.size(); ++i)
    {
        moved += std::abs(int(silhouetteScene[i]) - int(backFacesScene[i])) > 3;
        dark += i % 4 != 3 && backFacesScene[i] < 20;
    }
    EXPECT_GT(dark, 6000u);
    EXPECT_LT(double(moved), 0.001 * double(silhouetteScene.size())) << moved << " values moved";
    // The glow still takes every back face as lines.
    EXPECT_EQ(silhouetteGlow, backFacesGlow);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ToonTest, PosedModelsDrawnTogetherMakeThePicturesDrawnOneByOneMade)
{
    // Five characters of four outline colours (two glowing, their glows crossing, one black at half
    // alpha), two textures and two materials, overlapping one another; the two black-outlined
    // zombies share texture, material and colour but are not neighbours in the run.
    CModel* zombie = LoadZombie("zombie");
    ASSERT_NE(zombie, nullptr);
    ASSERT_NE(zombie->texture, 0u);
    CModel* chain = LoadBoxPair("batch_chain", 0.25f, Translation(0.4f, 0.3f, 0.1f));
    UseNoTexture(chain);

    CModelInstance black, green, red, halfAlpha, black2;
    black.world = MultiplyMatrix(Translation(-1.6f, -1.2f, 3.0f), MatrixFromAxisAngle(2.4f, 0.0f, 1.0f, 0.0f));
    green.world = MultiplyMatrix(Translation(-0.9f, -1.2f, 3.4f), MatrixFromAxisAngle(0.4f, 0.0f, 1.0f, 0.0f));
    green.outline[1] = 1.0f;
    green.useDiffuse = true;
    green.diffuse[0] = green.diffuse[2] = 0.4f;
    red.world = Translation(-0.75f, -0.2f, 3.8f);
    red.outline[0] = 1.0f;
    halfAlpha.world = MultiplyMatrix(Translation(1.2f, -1.2f, 3.2f), MatrixFromAxisAngle(-0.8f, 0.0f, 1.0f, 0.0f));
    halfAlpha.outline[3] = 0.5f;
    black2.world = MultiplyMatrix(Translation(2.3f, -1.3f, 2.6f), MatrixFromAxisAngle(0.3f, 0.0f, 1.0f, 0.0f));
    for (auto [model, instance] :
         {std::pair{zombie, &black}, {zombie, &green}, {chain, &red}, {zombie, &halfAlpha}, {zombie, &black2}})
        renderer->scene->AddShape(model, instance, CONTEXT_TOON);
    renderer->bloomEnabled = true;
    auto* toon = dynamic_cast<CToonContext*>(renderer->contexts.at(CONTEXT_TOON));
    ASSERT_NE(toon, nullptr);

    // Together: a draw for each colour of outline, a fill for each texture and material.
    struct Way
    {
        bool together;
        uint32_t glowOutlines, outlines, fills;
        std::vector<uint8_t> scene, glow;
    };
    Way ways[] = {{true, 2, 4, 3, {}, {}}, {false, 2, 5, 5, {}, {}}};
    for (Way& way : ways)
    {
        toon->batchPosed = way.together;
        Frame();
        EXPECT_EQ(toon->posedDraws.glowOutlines, way.glowOutlines) << way.together;
        EXPECT_EQ(toon->posedDraws.outlines, way.outlines) << way.together;
        EXPECT_EQ(toon->posedDraws.fills, way.fills) << way.together;
        way.scene = Picture(renderer->sceneFramebuffer);
        way.glow = Picture(renderer->glowFramebuffer);
    }
    const auto& togetherScene = ways[0].scene;
    const auto& togetherGlow = ways[0].glow;
    const auto& oneByOneScene = ways[1].scene;
    const auto& oneByOneGlow = ways[1].glow;

    // Each colour is in the pictures, so a colour lost or swapped would show.
    size_t redGlow = 0, greenGlow = 0, darkScene = 0, greenish = 0;
    for (size_t i = 0; i < oneByOneGlow.size(); i += 4)
    {
        const uint8_t* g = &oneByOneGlow[i];
        const uint8_t* s = &oneByOneScene[i];
        redGlow += g[0] > 200 && g[1] < 30;
        greenGlow += g[1] > 200 && g[0] < 30;
        darkScene += s[0] < 20 && s[1] < 20 && s[2] < 20;
        greenish += s[1] > s[0] + 40; // the green-tinted fill, and the green outline
    }
    EXPECT_GT(redGlow, 500u);
    EXPECT_GT(greenGlow, 500u);
    EXPECT_GT(darkScene, 3000u);
    EXPECT_GT(greenish, 1000u);
    EXPECT_TRUE(togetherScene == oneByOneScene);
    EXPECT_TRUE(togetherGlow == oneByOneGlow);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

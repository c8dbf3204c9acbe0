// The model library on a real context: the shipped lists load with display lists and textures,
// markers keep their vertices, failures give empty models, Clear gives everything back; and the
// scene's OpenGL lights.
#include "gl/RendererFixture.h"

#include "engine/math/Camera.h"
#include "engine/models/ModelManager.h"
#include "engine/scene/Scene.h"
#include "engine/render/TextureManager.h"
#include "support/TestFiles.h"
#include "unit/engine/models/ModelBytes.h"

namespace
{
// The model library is a singleton that outlives a test, so each test loads what it needs and the
// fixture empties the library afterwards.
class ModelLibraryTest : public gltest::RendererTest
{
  protected:
    // The library goes first and the base class last: clearing the models deletes display lists
    // and hands textures back, which needs the context and the renderer's texture manager still
    // alive.
    void TearDown() override
    {
        CModelManager::GetInstance()->Clear();
        if (renderer)
            renderer->ResetLevel();
        RendererTest::TearDown();
    }

    // Gives null once a texture's record is gone, which is how the tests see that its last
    // reference was handed back.
    const TextureRecord* Texture(uint32_t id) { return renderer->textures->Find(id); }

    CModelManager* library = CModelManager::GetInstance();
};
} // namespace

TEST_F(ModelLibraryTest, TheShippedModelsLoadWithOneListPerDrawnMesh)
{
    library->LoadModelList("Resource\\Data\\Lists\\GameModels.txt");
    // List names are copied out here because the models that hold them are gone by the time the
    // lists are checked after Clear.
    std::vector<uint32_t> lists;
    for (const char* name : {"player_top", "player_bottom", "zombie1"})
    {
        SCOPED_TRACE(name);
        CModel* model = library->GetModel(name);
        ASSERT_NE(model, nullptr);
        // The two vectors run in parallel, so the loop below may index both with i; a mismatch has
        // to stop the test here.
        ASSERT_EQ(model->displayLists.size(), model->meshes.size());
        for (size_t i = 0; i < model->meshes.size(); ++i)
        {
            const CMesh& mesh = model->meshes[i];
            // An attach mesh is not drawn: it holds list 0 in its slot, which keeps the indices
            // aligned, and its vertices stay readable.
            if (mesh.IsAttach())
            {
                EXPECT_EQ(model->displayLists[i], 0u) << mesh.name;
                EXPECT_FALSE(mesh.positions.empty()) << mesh.name;
                EXPECT_EQ(mesh.normals.size(), mesh.positions.size());
            }
            else
            {
                EXPECT_TRUE(glIsList(model->displayLists[i])) << mesh.name;
                // A model of several meshes keeps its vertices: the toon context poses them.
                EXPECT_FALSE(mesh.positions.empty() || mesh.indices.empty()) << mesh.name;
                EXPECT_EQ(mesh.uvs.size(), mesh.positions.size()) << mesh.name;
                EXPECT_GT(mesh.sphere.radius, 0.0f) << mesh.name;
                lists.push_back(model->displayLists[i]);
            }
        }
        const TextureRecord* texture = Texture(model->texture);
        ASSERT_NE(texture, nullptr);
        EXPECT_GT(texture->width, 0); // the tool's atlas was found and uploaded
        EXPECT_FALSE(texture->keep);
    }
    // The two player bodies share one texture by path.
    EXPECT_EQ(library->GetModel("player_top")->texture, library->GetModel("player_bottom")->texture);
    // One reference for each body: loading the second model found the record by path and raised
    // its count instead of uploading again.
    EXPECT_EQ(Texture(library->GetModel("player_top")->texture)->refCount, 2);
    // The id is taken before Clear, since the model pointer must not be used after it.
    const uint32_t zombieTexture = library->GetModel("zombie1")->texture;

    // Unknown names leave an entry without a model.
    EXPECT_EQ(library->GetModel("Zombie"), nullptr);
    // count does not insert, so this sees the entry as the lookup left it.
    EXPECT_EQ(library->models.count("Zombie"), 1u);

    library->Clear();
    EXPECT_TRUE(library->models.empty());
    for (uint32_t list : lists)
        EXPECT_FALSE(glIsList(list)) << list;
    EXPECT_EQ(Texture(zombieTexture), nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(ModelLibraryTest, WorldModelsNeverCarryASphereAndMissingOrDamagedFilesGiveEmptyModels)
{
    modelbytes::Bytes damaged;
    // Index 9 points past the vertices of a single triangle, so the file is readable but its mesh
    // is not valid.
    damaged.Text("x.tga").U32(1).Mesh("m", modelbytes::Triangle(), {0, 1, 9});
    const std::string bad = testfiles::TempPath("damaged.hkw");
    ASSERT_TRUE(testfiles::WriteBytes(bad, damaged.data));
    const std::string list = testfiles::TempPath("world.txt");
    // Four keys, one outcome each: a good file, a path that does not exist, the damaged file and a
    // path of spaces only.
    ASSERT_TRUE(testfiles::WriteText(list, "floor : Resource\\Models\\World\\floor_tile.hkw\n"
                                           "gone : Resource\\Models\\World\\missing.hkw\n"
                                           "broken : " +
                                               bad +
                                               "\n"
                                               "blank :   \n"));
    library->LoadWorldModelList(list);
    CModel* floor = library->GetModel("floor");
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(floor->meshes.size(), 1u);
    EXPECT_EQ(floor->meshes[0].name, "floor_tile");
    // Exactly zero, as a world model's sphere is never computed.
    EXPECT_EQ(floor->sphere.radius, 0.0f);
    EXPECT_TRUE(glIsList(floor->displayLists[0]));
    ASSERT_NE(Texture(floor->texture), nullptr);
    // The model lies under Models\World and its texture is looked up under Texture\World.
    EXPECT_EQ(Texture(floor->texture)->path, "Resource\\Texture\\World\\floor_tile.tga");
    EXPECT_GT(Texture(floor->texture)->width, 0);
    for (const char* name : {"gone", "broken", "blank"})
    {
        // A listed key whose file fails still gives a model, only an empty one with texture 0;
        // null is kept for names that were never listed.
        CModel* empty = library->GetModel(name);
        ASSERT_NE(empty, nullptr) << name;
        EXPECT_TRUE(empty->meshes.empty()) << name;
        EXPECT_TRUE(empty->displayLists.empty()) << name;
        EXPECT_EQ(empty->texture, 0u) << name;
    }
}

TEST_F(ModelLibraryTest, ARepeatedKeyReplacesTheModelAndGivesTheOldOneBack)
{
    const std::string list = testfiles::TempPath("twice.txt");
    ASSERT_TRUE(testfiles::WriteText(list, "m : Resource\\Models\\Object\\zombie1.hkm\n"
                                           "m : Resource\\Models\\Object\\player_bottom.hkm\n"));
    library->LoadModelList(list);
    ASSERT_EQ(library->models.size(), 1u);
    // The mesh count tells which file won: the later line does.
    EXPECT_EQ(library->GetModel("m")->meshes.size(), 4u); // the lower body
    // The zombie's atlas went back when its model was replaced.
    for (const auto& entry : renderer->textures->records)
        EXPECT_NE(entry.second.path, "Resource\\Texture\\Object\\zombie1.tga");
}

namespace
{
// For GL_POSITION, OpenGL returns eye coordinates: the position as transformed by the modelview
// matrix current when the light was set.
std::array<float, 4> LightVector(GLenum light, GLenum what)
{
    std::array<float, 4> v{};
    glGetLightfv(light, what, v.data());
    return v;
}
} // namespace

TEST_F(ModelLibraryTest, LightsTakeTheNextGLLightAndArePlacedInTheWorldEachFrame)
{
    CScene& scene = *renderer->scene;
    CLight* sun = new CLight();
    sun->diffuse[0] = 0.8f;
    sun->linearAttenuation = 1.0f;
    scene.AddLight(sun);
    CLight* carried = new CLight();
    // A fourth component of 1 makes this a light at a point; the sun keeps its default and is
    // checked below as a direction, with 0 there.
    carried->position[3] = 1.0f;
    carried->linearAttenuation = 0.2f;
    scene.AddLight(carried);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    EXPECT_FLOAT_EQ(LightVector(GL_LIGHT0, GL_DIFFUSE)[0], 0.8f);
    float value = 0;
    glGetLightfv(GL_LIGHT1, GL_LINEAR_ATTENUATION, &value);
    EXPECT_FLOAT_EQ(value, 0.2f);
    // The test sets no quadratic term, so 0.005 has to come from the engine's own default.
    glGetLightfv(GL_LIGHT1, GL_QUADRATIC_ATTENUATION, &value);
    EXPECT_FLOAT_EQ(value, 0.005f);

    // A camera at (0, 0, 10) looking along -z: a world point p is at p - (0, 0, 10) in the eye.
    scene.gameCamera = new CCamera();
    // Column by column: left (-1, 0, 0), up (0, 1, 0), forward (0, 0, -1) and the position (0, 0,
    // 10).
    const float m[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 10, 1};
    std::copy(m, m + 16, scene.gameCamera->transform.m);
    carried->position[0] = 1;
    carried->position[1] = 2;
    carried->position[2] = 3;
    renderer->bloomEnabled = false;
    renderer->RenderScene();
    // The light at (1, 2, 3) comes out at (1, 2, 3 - 10) = (1, 2, -7), which holds only if the
    // view was loaded before the light was placed.
    std::array<float, 4> placed = LightVector(GL_LIGHT1, GL_POSITION);
    EXPECT_NEAR(placed[0], 1.0f, 1e-5f);
    EXPECT_NEAR(placed[1], 2.0f, 1e-5f);
    EXPECT_NEAR(placed[2], -7.0f, 1e-5f);
    EXPECT_NEAR(placed[3], 1.0f, 1e-6f);
    // With 0 as fourth component the camera's offset of 10 has no effect, and as the view does not
    // rotate, up stays (0, 1, 0).
    std::array<float, 4> sunDirection = LightVector(GL_LIGHT0, GL_POSITION);
    EXPECT_NEAR(sunDirection[1], 1.0f, 1e-6f);
    EXPECT_EQ(sunDirection[3], 0.0f);
    // The owner moves its light: the next frame places it anew.
    carried->position[0] = -4;
    renderer->RenderScene();
    EXPECT_NEAR(LightVector(GL_LIGHT1, GL_POSITION)[0], -4.0f, 1e-5f);

    // Eight lights at most: the ninth is kept for its owner but never configured.
    for (int i = 2; i < 9; ++i)
    {
        // Two lights exist already, so these seven make nine: eight go to lights and the last to
        // unusedLights.
        CLight* extra = new CLight();
        extra->diffuse[1] = 0.25f;
        scene.AddLight(extra);
    }
    EXPECT_EQ(scene.lights.size(), CScene::kMaxLights);
    EXPECT_EQ(scene.unusedLights.size(), 1u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // After Clear the light index starts again at GL_LIGHT0.
    scene.Clear();
    EXPECT_TRUE(scene.lights.empty());
    EXPECT_TRUE(scene.unusedLights.empty());
    EXPECT_EQ(scene.gameCamera, nullptr);
    CLight* next = new CLight();
    next->diffuse[2] = 0.4f;
    scene.AddLight(next);
    // Blue was not set on the first sun, so reading 0.4 from GL_LIGHT0 shows that the new light
    // took over that slot.
    EXPECT_FLOAT_EQ(LightVector(GL_LIGHT0, GL_DIFFUSE)[2], 0.4f);
}

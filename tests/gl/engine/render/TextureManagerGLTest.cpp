// Texture sharing, reference counts and the keep flag, and what an upload puts into GL.
#include "gl/RendererFixture.h"

#include "engine/render/TextureManager.h"
#include "gltools/GLTools.h"
#include "support/TestFiles.h"

#include <GL/glu.h>

#include <string>
#include <vector>

using gltest::ReadPixel;
using gltest::Rgba8;

namespace
{

// A small 24-bit picture file; returns its path.
std::string MakePicture(const std::string& name, int w, int h, uint8_t shade = 200)
{
    testfiles::TgaLayout layout;
    layout.width = w;
    layout.height = h;
    // One shade for every byte makes all texels the same grey; a 4 x 4 picture is 48 bytes.
    std::vector<uint8_t> pixels(size_t(w) * h * 3, shade);
    std::string path = testfiles::TempPath(name);
    // EXPECT rather than ASSERT, as ASSERT returns without a value and so does not compile in a
    // function that returns a string.
    EXPECT_TRUE(testfiles::WriteBytes(path, testfiles::TgaBytes(layout, pixels)));
    return path;
}

// Tells Mesa's software drivers by the name GL reports. A GL context must be current: without one
// glGetString gives null, which std::string cannot be built from.
bool SoftwareRasteriser()
{
    const std::string name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
}

// Every level of the bound 2D texture as RGBA bytes, largest first.
std::vector<std::vector<uint8_t>> Levels()
{
    std::vector<std::vector<uint8_t>> levels;
    // The loop has no bound of its own; it ends at a level without an image or after the 1 x 1
    // level. A texture without a picture gives an empty list.
    for (GLint level = 0;; ++level)
    {
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
        if (w <= 0 || h <= 0)
            break;
        levels.emplace_back(size_t(w) * size_t(h) * 4);
        // glGetTexImage decodes a compressed level into plain RGBA, so compressed and uncompressed
        // textures can be compared byte for byte. Four bytes a texel also keep each row a multiple
        // of four, so GL's default pack alignment adds no padding to the buffer sized above.
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, levels.back().data());
        if (w == 1 && h == 1)
            break;
    }
    return levels;
}

class TextureManagerTest : public gltest::RendererTest
{
protected:
    CTextureManager& Manager() { return *renderer->textures; }
    // Looks the record up anew at each call and gives null once it is gone, so a test need not
    // hold a pointer across a release or a reset.
    const TextureRecord* Record(uint32_t id) { return Manager().Find(id); }
};

} // namespace

TEST_F(TextureManagerTest, OnePathIsOneTextureWithAReferenceCount)
{
    std::string path = MakePicture("shared.tga", 4, 4);
    uint32_t first = renderer->LoadTexture(path.c_str(), false, false);
    // The flags differ from the first load on purpose: the path alone decides the sharing. If this
    // load's keep flag took effect, the record would outlive the second release below.
    uint32_t second = renderer->LoadTexture(path.c_str(), true, true);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(first, second);
    ASSERT_NE(Record(first), nullptr);
    EXPECT_EQ(Record(first)->refCount, 2);
    EXPECT_EQ(Record(first)->width, 4);
    EXPECT_EQ(Record(first)->path, path);

    // The count goes from 2 to 1, so the record and its GL texture stay.
    Manager().Release(first);
    ASSERT_NE(Record(first), nullptr);
    EXPECT_TRUE(glIsTexture(first));
    // From 1 to 0, and not kept: the record and the GL texture go together.
    Manager().Release(first);
    EXPECT_EQ(Record(first), nullptr);
    EXPECT_FALSE(glIsTexture(first));
}

TEST_F(TextureManagerTest, SpellingsThatDifferInCaseAreTwoTextures)
{
    // Both files hold the same picture, so nothing but the spelling of the path can set the two
    // textures apart.
    std::string lower = MakePicture("case.tga", 4, 4), upper = MakePicture("CASE.tga", 4, 4);
    uint32_t a = renderer->LoadTexture(lower.c_str(), false, false);
    uint32_t b = renderer->LoadTexture(upper.c_str(), false, false);
    EXPECT_NE(a, b);
    EXPECT_EQ(Record(a)->refCount, 1);
    EXPECT_EQ(Record(b)->refCount, 1);
}

TEST_F(TextureManagerTest, TheFirstLoadDecidesKeep)
{
    std::string path = MakePicture("first-decides.tga", 4, 4);
    uint32_t id = renderer->LoadTexture(path.c_str(), false, false);
    EXPECT_EQ(renderer->LoadTexture(path.c_str(), true, false), id);
    EXPECT_FALSE(Record(id)->keep);
    // Both loads still count as references here; the reset frees the texture all the same, because
    // the first load did not ask to keep it.
    renderer->ResetLevel();
    EXPECT_EQ(Record(id), nullptr);
    EXPECT_FALSE(glIsTexture(id));
}

TEST_F(TextureManagerTest, KeptTexturesSurviveReleaseAndLevelResetUntilDeleteAll)
{
    std::string path = MakePicture("kept.tga", 4, 4);
    uint32_t kept = renderer->LoadTexture(path.c_str(), true, false);
    uint32_t level = renderer->LoadTexture(MakePicture("level.tga", 4, 4).c_str(), false, false);
    // The count falls from 1 to 0, which would free a texture that is not kept.
    Manager().Release(kept);
    EXPECT_EQ(Record(kept)->refCount, 0);
    // A release too many leaves the count at 0 rather than taking it below.
    Manager().Release(kept);
    EXPECT_EQ(Record(kept)->refCount, 0);
    ASSERT_NE(Record(kept), nullptr);

    // The level reset frees what is not kept whatever its count, and keeps the renderer's own.
    EXPECT_EQ(Record(level)->refCount, 1);
    renderer->ResetLevel();
    EXPECT_EQ(Record(level), nullptr);
    EXPECT_NE(Record(kept), nullptr);
    EXPECT_TRUE(glIsTexture(kept));
    for (uint32_t own : {renderer->titleTexture, renderer->noTexture, renderer->noiseTexture})
    {
        ASSERT_NE(Record(own), nullptr);
        EXPECT_TRUE(Record(own)->keep);
    }
    EXPECT_TRUE(renderer->contexts.empty());

    // Unlike the reset, this ignores the keep flag and takes the renderer's own textures too, so
    // it has to come after the checks on them.
    Manager().DeleteAll();
    EXPECT_TRUE(Manager().records.empty());
    EXPECT_FALSE(glIsTexture(kept));
}

TEST_F(TextureManagerTest, NothingHappensForUnknownIdsAndEmptyPaths)
{
    // The renderer's own textures already have records, so the checks compare with this count and
    // not with zero.
    size_t before = Manager().records.size();
    Manager().Release(987654);
    EXPECT_EQ(Manager().records.size(), before);
    // 0 is the id for no texture. An empty or null path gives it and adds no record, unlike a path
    // whose file cannot be used, which the next test covers.
    EXPECT_EQ(renderer->LoadTexture("", true, true), 0u);
    EXPECT_EQ(renderer->LoadTexture(nullptr, true, true), 0u);
    EXPECT_EQ(Manager().records.size(), before);
    EXPECT_EQ(renderer->GetTextureDimension(987654), 0);
}

TEST_F(TextureManagerTest, AnUnusableFileStillGivesAnIdWithoutAPicture)
{
    testfiles::TgaLayout layout;
    layout.width = 4;
    layout.height = 4;
    // 16 bits a pixel is a depth the loader does not take, so the file exists and is well filled
    // but yields no picture.
    layout.bitsPerPixel = 16;
    std::string path = testfiles::TempPath("sixteen.tga");
    ASSERT_TRUE(testfiles::WriteBytes(path, testfiles::TgaBytes(layout, testfiles::CountingPixels(layout))));
    uint32_t id = renderer->LoadTexture(path.c_str(), false, false);
    ASSERT_NE(id, 0u);
    ASSERT_NE(Record(id), nullptr);
    // Width 0 marks a record without a picture; the id itself is valid and counts as loaded.
    EXPECT_EQ(Record(id)->width, 0);
    EXPECT_EQ(renderer->GetTextureDimension(id), 0);
    uint32_t missing = renderer->LoadTexture("Resource\\Texture\\no-such-picture.tga", false, false);
    EXPECT_NE(missing, 0u);
    // Two failed loads from different paths get separate ids; they do not share one placeholder.
    EXPECT_NE(missing, id);
}

TEST_F(TextureManagerTest, GetTextureDimensionIsThePictureHeight)
{
    // Width and height differ, so returning the width, 8, would fail.
    uint32_t id = renderer->LoadTexture(MakePicture("tall.tga", 8, 32).c_str(), false, false);
    EXPECT_EQ(renderer->GetTextureDimension(id), 32);
    EXPECT_EQ(renderer->GetTextureDimension(renderer->titleTexture), 768);
}

TEST_F(TextureManagerTest, PackedRowsThatAreNotFourByteMultiplesUploadExactly)
{
    // 2 x 2 pixels of 3 bytes: rows of 6 bytes, packed back to back, top row first.
    testfiles::TgaLayout layout;
    layout.width = 2;
    layout.height = 2;
    // Bytes run blue, green, red: red and green, then blue and white. If GL assumed its default
    // four-byte row alignment, the second row would be read from byte 8 instead of 6, and its
    // first texel would be 0, 255, 255, yellow instead of blue.
    const std::vector<uint8_t> bgr = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    std::string path = testfiles::TempPath("packed.tga");
    ASSERT_TRUE(testfiles::WriteBytes(path, testfiles::TgaBytes(layout, bgr)));
    uint32_t id = renderer->LoadTexture(path.c_str(), false, false);
    Clear2D(0, 0, 0);
    // Each texel covers 64 x 64 pixels; near their centres the filtering blends in next to nothing.
    renderer->DrawTexture(id, 100, 100, 64.0f, 64.0f, nullptr, 0.0f, 1, 1, 1, 1);
    // The quad spans 100 to 228 both ways, so the texel centres lie at 100 + 32 = 132 and 164 + 32
    // = 196, the points read below.
    renderer->End2D();
    // File row 0 is drawn at the top: red, green above blue, white.
    EXPECT_TRUE(gltest::Near(ReadPixel(132, 196), Rgba8{255, 0, 0, 255}, 6)) << ReadPixel(132, 196);
    EXPECT_TRUE(gltest::Near(ReadPixel(196, 196), Rgba8{0, 255, 0, 255}, 6)) << ReadPixel(196, 196);
    EXPECT_TRUE(gltest::Near(ReadPixel(132, 132), Rgba8{0, 0, 255, 255}, 6)) << ReadPixel(132, 132);
    EXPECT_TRUE(gltest::Near(ReadPixel(196, 132), Rgba8{255, 255, 255, 255}, 6)) << ReadPixel(196, 132);
}

TEST_F(TextureManagerTest, CubeMapFacesComeFromBothSpellings)
{
    glBindTexture(GL_TEXTURE_CUBE_MAP, renderer->cubeMapTexture);
    // The six face constants are consecutive, so counting up from positive X to negative Z visits
    // each face once.
    for (GLenum face = GL_TEXTURE_CUBE_MAP_POSITIVE_X; face <= GL_TEXTURE_CUBE_MAP_NEGATIVE_Z; ++face)
    {
        // A face that never got an image reports width 0, so one missing file fails for its own
        // face.
        GLint w = 0;
        glGetTexLevelParameteriv(face, 0, GL_TEXTURE_WIDTH, &w);
        EXPECT_EQ(w, 256) << face;
    }
    glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
}

TEST_F(TextureManagerTest, AnUploadIsTrilinearRepeatingAndCompressedOnlyWhenAsked)
{
    // Without compression support the second case could not show a compressed upload, so the test
    // stops here.
    ASSERT_TRUE(HasTextureCompression()) << "Mesa offers texture compression";
    struct Case
    {
        const char* name;
        bool compress;
    } cases[] = {{"plain.tga", false}, {"packed.tga", true}};
    for (const Case& c : cases)
    {
        uint32_t id = renderer->LoadTexture(MakePicture(c.name, 16, 8).c_str(), false, c.compress);
        ASSERT_NE(id, 0u) << c.name;
        glBindTexture(GL_TEXTURE_2D, id);
        // -1 is neither GL_TRUE nor GL_FALSE, so a query that fails and writes nothing cannot pass
        // for an answer.
        GLint compressed = -1, internalFormat = 0, minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0, w = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_ARB, &compressed);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 3, GL_TEXTURE_WIDTH, &w);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        // Mesa's software rasterisers get the compressed texels stored decoded (the test below).
        EXPECT_EQ(compressed, c.compress && !SoftwareRasteriser() ? GL_TRUE : GL_FALSE)
            << c.name << " internal format 0x" << std::hex << internalFormat;
        // The compressed size may be asked of a compressed level alone; otherwise GL raises an
        // error, which the check at the end of the test would report.
        if (c.compress && !SoftwareRasteriser())
        {
            GLint bytes = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE_ARB, &bytes);
            EXPECT_GT(bytes, 0);
            // The plain picture is 384 bytes; a format of one byte a texel, for example, would
            // take 128.
            EXPECT_LT(bytes, 16 * 8 * 3) << "smaller than the picture's own bytes";
        }
        EXPECT_EQ(w, 2) << c.name << ": the mipmap chain is built"; // 16 -> 8 -> 4 -> 2
        EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR) << c.name;
        EXPECT_EQ(magFilter, GL_LINEAR) << c.name;
        EXPECT_EQ(wrapS, GL_REPEAT) << c.name;
        EXPECT_EQ(wrapT, GL_REPEAT) << c.name;
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // GL holds an error until it is read, so this one check covers the calls of both cases.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureManagerTest, ACompressedUploadOnTheSoftwareRasteriserKeepsTheTexelsTheCompressionLeft)
{
    if (!SoftwareRasteriser())
        GTEST_SKIP() << "only a software rasteriser stores compressed uploads decoded";
    // Colours that change from texel to texel, which block compression cannot keep exactly.
    testfiles::TgaLayout layout;
    layout.width = 32;
    layout.height = 16;
    std::vector<uint8_t> pixels(size_t(layout.width) * layout.height * 3);
    // Bytes wrap at 256: the first texel is 0, 97, 194 and the second 66, 163, 4, so neighbours
    // within a block have little in common.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t((i * 97 + (i / 3) * 31) & 0xFF);
    const std::string path = testfiles::TempPath("lossy.tga");
    ASSERT_TRUE(testfiles::WriteBytes(path, testfiles::TgaBytes(layout, pixels)));

    // What GL's own compression gives, level by level, as the reference.
    TgaImage image = ReadTGA(path);
    ASSERT_TRUE(image.Valid());
    GLuint reference = 0;
    glGenTextures(1, &reference);
    glBindTexture(GL_TEXTURE_2D, reference);
    // The generic format leaves the choice of compression to the driver. Rows of 32 texels are a
    // multiple of four bytes at any whole-byte pixel size, so the unpack alignment does not matter
    // here.
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_COMPRESSED_RGBA_ARB, image.width, image.height, image.pixelFormat,
                      GL_UNSIGNED_BYTE, image.pixels.data());
    // Read while the reference is still bound; deleting it next also unbinds it.
    const auto compressedLevels = Levels();
    glDeleteTextures(1, &reference);

    const uint32_t id = renderer->LoadTexture(path.c_str(), false, true);
    glBindTexture(GL_TEXTURE_2D, id);
    GLint compressed = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_ARB, &compressed);
    EXPECT_EQ(compressed, GL_FALSE);
    const auto stored = Levels();
    glBindTexture(GL_TEXTURE_2D, 0);

    ASSERT_EQ(compressedLevels.size(), 6u); // 32 x 16 down to 1 x 1
    // The loop below indexes both lists by the stored count, so unequal lengths must stop the test
    // first.
    ASSERT_EQ(stored.size(), compressedLevels.size());
    for (size_t level = 0; level < stored.size(); ++level)
        EXPECT_TRUE(stored[level] == compressedLevels[level]) << "level " << level;
    // The reference really is lossy, so the texels are the compression's, not the file's.
    const auto plainUpload = [&] {
        GLuint plain = 0;
        glGenTextures(1, &plain);
        glBindTexture(GL_TEXTURE_2D, plain);
        // The same pixels and the same mipmap builder with an uncompressed format, so a difference
        // from the reference at level 0 comes from the compression.
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA8, image.width, image.height, image.pixelFormat, GL_UNSIGNED_BYTE,
                          image.pixels.data());
        auto levels = Levels();
        glDeleteTextures(1, &plain);
        return levels;
    }();
    // If the driver had stored the reference without loss, the equal levels above would not tell a
    // compressed upload from a plain one.
    EXPECT_FALSE(plainUpload[0] == compressedLevels[0]);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

/*
 * Exercises the TGA reader and writer, the row alignment chosen for texture uploads, the search
 * for a name in an extension list, and the shader text reader. The reader tests mostly describe a
 * picture in a TgaLayout, turn it into file bytes with TgaBytes, write those to a temporary file
 * and hand its path to ReadTGA, so the checks go through real files. A refused picture must come
 * back empty with default formats, which ExpectRefused checks in one place. The writer tests
 * compare exact bytes before reading a picture back.
 */
#include "gltools/GLTools.h"

#include "support/TestFiles.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

using testfiles::CountingPixels;
using testfiles::TempPath;
using testfiles::TgaBytes;
using testfiles::TgaLayout;

namespace
{

// Takes the bytes through a temporary file, since ReadTGA works from a path. The write is checked
// with EXPECT_TRUE because gtest's ASSERT macros return without a value and do not compile in a
// function that returns one.
TgaImage ReadBytesAsTga(const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::string path = TempPath(name);
    EXPECT_TRUE(testfiles::WriteBytes(path, bytes));
    return ReadTGA(path);
}

// A refusal must leave no trace of the header: both sides are 0 and the formats stay at GL_RGB8
// and GL_BGR, even if the file named a usable size first. GL_RGB8 is also a format that no
// accepted depth reports, as 24 bits gives GL_RGBA8.
void ExpectRefused(const TgaImage& image)
{
    EXPECT_FALSE(image.Valid());
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_EQ(image.width, 0);
    EXPECT_EQ(image.height, 0);
    EXPECT_EQ(image.internalFormat, uint32_t(GL_RGB8));
    EXPECT_EQ(image.pixelFormat, uint32_t(GL_BGR));
}

} // namespace

TEST(ReadTGA, DecodesEachSupportedDepthWithItsFormats)
{
    struct Case
    {
        int bpp, type;
        uint32_t internalFormat, pixelFormat;
    };
    // Type 3 is grey and type 2 true colour. The 24-bit row pairs GL_RGBA8 with GL_BGR: the
    // texture is stored with four channels while the pixel bytes have three, so the step through
    // the pixels follows from pixelFormat, not from internalFormat.
    const Case cases[] = {
        {8, 3, GL_LUMINANCE8, GL_LUMINANCE},
        {24, 2, GL_RGBA8, GL_BGR},
        {32, 2, GL_RGBA8, GL_BGRA},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bpp);
        TgaLayout layout;
        layout.width = 4;
        layout.height = 2;
        layout.bitsPerPixel = c.bpp;
        layout.imageType = c.type;
        std::vector<uint8_t> pixels = CountingPixels(layout);
        TgaImage image = ReadBytesAsTga("depth" + std::to_string(c.bpp) + ".tga", TgaBytes(layout, pixels));
        ASSERT_TRUE(image.Valid());
        EXPECT_EQ(image.width, 4);
        EXPECT_EQ(image.height, 2);
        EXPECT_EQ(image.bitsPerPixel, c.bpp);
        EXPECT_EQ(image.internalFormat, c.internalFormat);
        EXPECT_EQ(image.pixelFormat, c.pixelFormat);
        // Rows in file order, bytes untouched.
        EXPECT_EQ(image.pixels, pixels);
    }
}

TEST(ReadTGA, A24BitFourByTwoPictureHas24Bytes)
{
    TgaLayout layout;
    layout.width = 4;
    layout.height = 2;
    TgaImage image = ReadBytesAsTga("4x2.tga", TgaBytes(layout, CountingPixels(layout)));
    // 4 * 2 pixels of 3 bytes are 24 bytes. The depth is not set above, so this also relies on a
    // TgaLayout starting out with 24 bits.
    EXPECT_EQ(image.pixels.size(), 24u);
}

TEST(ReadTGA, SkipsTheImageIdField)
{
    TgaLayout layout;
    layout.width = 2;
    layout.height = 2;
    layout.bitsPerPixel = 32;
    // Seven bytes between header and pixels. A reader that ignored the ID length would take them
    // for pixel data and shift the picture, which the comparison below catches. The 0x00 shows
    // that the field is skipped by its length and not read as text.
    layout.id = {'h', 'e', 'l', 'l', 'o', 0xFF, 0x00};
    std::vector<uint8_t> pixels = CountingPixels(layout, 100);
    TgaImage image = ReadBytesAsTga("id.tga", TgaBytes(layout, pixels));
    ASSERT_TRUE(image.Valid());
    EXPECT_EQ(image.pixels, pixels);
}

TEST(ReadTGA, RefusesKindsItCannotUse)
{
    struct Case
    {
        const char* what;
        TgaLayout layout;
        // Bytes cut from the end of the pixel data. It must not exceed the full size, because the
        // subtraction below is unsigned and would wrap.
        int pixelBytesMissing;
    };
    auto layout = [](int w, int h, int bpp, int type, int colourMap = 0) {
        TgaLayout s;
        s.width = w;
        s.height = h;
        s.bitsPerPixel = bpp;
        s.imageType = type;
        s.colourMapType = colourMap;
        return s;
    };
    // Depth and type have to agree: 24 bits goes with type 2 but not with type 3, and 8 bits the
    // other way round. A colour map is refused even where type and depth would do.
    const Case cases[] = {
        {"16 bits", layout(4, 2, 16, 2), 0},
        {"15 bits", layout(4, 2, 15, 2), 0},
        {"0 bits", layout(4, 2, 0, 2), 0},
        {"colour-mapped", layout(4, 2, 8, 1, 1), 0},
        {"colour map on a true-colour picture", layout(4, 2, 24, 2, 1), 0},
        {"run-length true colour", layout(4, 2, 24, 10), 0},
        {"run-length grey", layout(4, 2, 8, 11), 0},
        {"no image data", layout(4, 2, 24, 0), 0},
        {"grey with 24 bits", layout(4, 2, 24, 3), 0},
        {"true colour with 8 bits", layout(4, 2, 8, 2), 0},
        {"zero width", layout(0, 2, 24, 2), 0},
        {"zero height", layout(4, 0, 24, 2), 0},
        {"wider than 8192", layout(8193, 1, 8, 3), 0},
        {"taller than 8192", layout(1, 8193, 8, 3), 0},
        {"one pixel byte short", layout(4, 2, 24, 2), 1},
        {"no pixels at all", layout(4, 2, 32, 2), 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TgaLayout s = c.layout;
        // A depth below 8 still gets one byte per pixel, so the 0-bit picture has 4 * 2 = 8 bytes
        // behind its header. In the short cases 4 * 2 * 3 = 24 bytes become 23, and 4 * 2 * 4 = 32
        // become none.
        int bpp = s.bitsPerPixel >= 8 ? s.bitsPerPixel : 8;
        std::vector<uint8_t> pixels(size_t(s.width) * s.height * (bpp / 8));
        pixels.resize(pixels.size() - size_t(c.pixelBytesMissing));
        ExpectRefused(ReadBytesAsTga("refused.tga", TgaBytes(s, pixels)));
    }
}

TEST(ReadTGA, RefusesMissingAndTruncatedFiles)
{
    ExpectRefused(ReadTGA(TempPath("does-not-exist.tga")));
    ExpectRefused(ReadBytesAsTga("empty.tga", {}));
    // A TGA header has 18 bytes; these 13 end halfway through the width.
    ExpectRefused(ReadBytesAsTga("header-only-part.tga", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}));
    // An ID field that runs past the end of the file.
    TgaLayout layout;
    layout.width = 1;
    layout.height = 1;
    std::vector<uint8_t> bytes = TgaBytes(layout, {});
    // Byte 0 holds the ID length. With no pixels and no ID behind the header, 200 more bytes
    // cannot be there.
    bytes[0] = 200;
    ExpectRefused(ReadBytesAsTga("long-id.tga", bytes));
}

TEST(ReadTGA, AcceptsTheLargestSide)
{
    TgaLayout layout;
    // The limit itself is allowed; the refusals above begin one past it, at 8193.
    layout.width = kMaxTgaSide;
    layout.height = 1;
    layout.bitsPerPixel = 8;
    layout.imageType = 3;
    TgaImage image = ReadBytesAsTga("wide.tga", TgaBytes(layout, CountingPixels(layout)));
    ASSERT_TRUE(image.Valid());
    EXPECT_EQ(image.width, kMaxTgaSide);
}

TEST(WriteTGA, HeaderIsTheScreenshotHeaderByteForByte)
{
    // Sizes are stored low byte first: 1024 is 0x0400 and becomes 0x00, 0x04, and 768 is 0x0300.
    // The second header uses 0x1234 so that swapped bytes cannot go unnoticed.
    const std::vector<uint8_t> expected = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x04, 0x00, 0x03, 24, 0};
    EXPECT_EQ(MakeTgaHeader24(1024, 768), expected);
    const std::vector<uint8_t> odd = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x34, 0x12, 0x01, 0x00, 24, 0};
    EXPECT_EQ(MakeTgaHeader24(0x1234, 1), odd);
}

TEST(WriteTGA, FileIsHeaderThenRowsAndReadsBack)
{
    const int w = 3, h = 2;
    std::vector<uint8_t> bgr(size_t(w) * h * 3);
    // Gives 1, 8, 15 up to 120, all different, so a moved or swapped byte shows. A row is 3 * 3 =
    // 9 bytes, not a multiple of 4, so padded rows would make the file longer than 18 + 18 bytes.
    for (size_t i = 0; i < bgr.size(); ++i)
        bgr[i] = uint8_t(i * 7 + 1);
    std::string path = TempPath("written.tga");
    ASSERT_TRUE(WriteTGAFile(path, w, h, bgr.data()));
    std::vector<uint8_t> file = testfiles::ReadBytes(path);
    // Must stop the test on a short file, because begin() + 18 below would otherwise point past
    // the end.
    ASSERT_EQ(file.size(), 18u + bgr.size());
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 18), MakeTgaHeader24(w, h));
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + 18, file.end()), bgr);
    TgaImage back = ReadTGA(path);
    ASSERT_TRUE(back.Valid());
    EXPECT_EQ(back.pixels, bgr);
}

TEST(WriteTGA, RefusesWhatItCannotWrite)
{
    uint8_t pixel[3] = {1, 2, 3};
    EXPECT_FALSE(WriteTGAFile(TempPath("no-such-folder/shot.tga"), 1, 1, pixel));
    EXPECT_FALSE(WriteTGAFile(TempPath("zero.tga"), 0, 1, pixel));
    EXPECT_FALSE(WriteTGAFile(TempPath("null.tga"), 1, 1, nullptr));
}

TEST(UnpackAlignment, NeverReadsPastPackedRows)
{
    // OpenGL rounds the start of each row up to a multiple of the unpack alignment. Rows of 12
    // bytes fit an alignment of 4, but rows of 9 would be read as if 12 apart and run past the
    // data, so they need 1. A 2-byte row also gets 1.
    EXPECT_EQ(UnpackAlignmentFor(4 * 3), 4);
    EXPECT_EQ(UnpackAlignmentFor(1024 * 4), 4);
    EXPECT_EQ(UnpackAlignmentFor(3 * 3), 1);
    EXPECT_EQ(UnpackAlignmentFor(5), 1);
    EXPECT_EQ(UnpackAlignmentFor(2), 1);
}

TEST(HasExtensionWord, MatchesWholeWordsOnly)
{
    struct Case
    {
        const char* list;
        bool found;
    };
    // The row with the _bptc name first matters most: its first hit is only the start of a longer
    // name, so the search has to go on to the whole word behind it.
    const Case cases[] = {
        {"GL_ARB_texture_compression", true},
        {"GL_ARB_texture_compression GL_EXT_foo", true},
        {"GL_EXT_foo GL_ARB_texture_compression", true},
        {"GL_EXT_foo GL_ARB_texture_compression GL_EXT_bar", true},
        {"GL_ARB_texture_compression_bptc", false},
        {"GL_XARB_texture_compression", false},
        {"GL_ARB_texture_compression_bptc GL_ARB_texture_compression", true},
        {"GL_EXT_texture_compression_s3tc", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasExtensionWord(c.list, "GL_ARB_texture_compression"), c.found) << c.list;
    EXPECT_FALSE(HasExtensionWord(nullptr, "GL_ARB_texture_compression"));
}

TEST(ShaderText, LimitIsSixteenThousandThreeHundredAndEightyThreeCharacters)
{
    std::string fits(MAX_SHADER_LENGTH - 1, 'x');
    std::string path = TempPath("fits.vp");
    ASSERT_TRUE(testfiles::WriteText(path, fits));
    const char* text = ReadShaderText(path);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), fits);

    // One character more than fits. The text is refused with a null pointer, not cut, so a shader
    // is not compiled from half its source.
    std::string tooLong(MAX_SHADER_LENGTH, 'x');
    path = TempPath("too-long.vp");
    ASSERT_TRUE(testfiles::WriteText(path, tooLong));
    EXPECT_EQ(ReadShaderText(path), nullptr);

    EXPECT_EQ(ReadShaderText(TempPath("missing.vp")), nullptr);
}

TEST(ShaderText, CountsCharactersAfterLineEndsBecomeLineFeeds)
{
    // 16383 characters once each CR LF is one LF, although the file holds more bytes.
    std::string file, expected;
    // Each line adds 11 bytes to the file but 10 characters to the text. 1638 lines give 16380
    // characters, and the loop below adds three more to reach 16383, while the file grows to 18021
    // bytes.
    while (expected.size() + 10 <= size_t(MAX_SHADER_LENGTH - 1))
    {
        file += "abcdefghi\r\n";
        expected += "abcdefghi\n";
    }
    while (expected.size() < size_t(MAX_SHADER_LENGTH - 1))
    {
        file += "y";
        expected += "y";
    }
    // Guards the test itself: only a file larger than the limit shows that characters are counted
    // after conversion and not as raw bytes.
    ASSERT_GT(file.size(), size_t(MAX_SHADER_LENGTH));
    std::string path = TempPath("crlf.fp");
    ASSERT_TRUE(testfiles::WriteText(path, file));
    const char* text = ReadShaderText(path);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), expected);

    // A lone CR is a character of its own; a CR at the end of the file stays.
    path = TempPath("lone-cr.fp");
    ASSERT_TRUE(testfiles::WriteText(path, "a\rb\r\n\r"));
    text = ReadShaderText(path);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), "a\rb\n\r");
}

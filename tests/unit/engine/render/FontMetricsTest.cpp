// The font metrics file and text measuring, without GL.
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// Metrics text whose record b holds the value text given for it, "0" for the rest.
std::string Metrics(const std::vector<std::pair<int, std::string>>& values)
{
    std::string text;
    for (int b = 0; b < 256; ++b)
    {
        std::string value = "0";
        for (const auto& v : values)
            if (v.first == b)
                value = v.second;
        text += "Glyph " + std::to_string(b) + " =" + value + "\n";
    }
    return text;
}

} // namespace

TEST(FontMetrics, ValuesPlusFour)
{
    struct Case
    {
        const char* value;
        int32_t width;
    };
    const Case cases[] = {
        {"10", 14},  {"   7", 11}, {"12abc", 16}, {"\t\v\f 3", 7}, {"+5", 9},
        {"-2", 2},   {"", 4},      {"   ", 4},    {"x9", 4},      {"0", 4},
        {"33\r", 37}, // a record written with CR LF line ends
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        int32_t widths[256] = {};
        ASSERT_EQ(ParseFontMetrics(Metrics({{65, c.value}}), widths), 256);
        EXPECT_EQ(widths[65], c.width);
        EXPECT_EQ(widths[64], 4);
    }
}

TEST(FontMetrics, LabelsMaySpanLinesAndHoldAnything)
{
    std::string text = "first\nline\nof a label=10\n";
    for (int b = 1; b < 256; ++b)
        text += "\xE9\t=" + std::to_string(b) + "\n";
    int32_t widths[256] = {};
    ASSERT_EQ(ParseFontMetrics(text, widths), 256);
    EXPECT_EQ(widths[0], 14);
    EXPECT_EQ(widths[255], 259);
}

TEST(FontMetrics, ReadingStopsAtTheFirstBrokenRecord)
{
    int32_t widths[256];
    auto reset = [&] { std::fill(widths, widths + 256, -99); };

    reset();
    EXPECT_EQ(ParseFontMetrics("", widths), 0);
    EXPECT_EQ(widths[0], -99);

    // The end of the text inside a record: the records before it stay.
    reset();
    EXPECT_EQ(ParseFontMetrics("a=1\nb=2\nc=", widths), 2);
    EXPECT_EQ(widths[0], 5);
    EXPECT_EQ(widths[1], 6);
    EXPECT_EQ(widths[2], -99);

    // The last record needs its line break.
    reset();
    std::string full = Metrics({{255, "20"}});
    full.pop_back();
    EXPECT_EQ(ParseFontMetrics(full, widths), 255);
    EXPECT_EQ(widths[255], -99);

    // A part longer than 255 characters breaks the format.
    reset();
    EXPECT_EQ(ParseFontMetrics("a=1\n" + std::string(256, 'x') + "=2\n", widths), 1);
    reset();
    EXPECT_EQ(ParseFontMetrics("a=1\nb=" + std::string(256, '1') + "\n", widths), 1);
    // 255 characters still fit.
    reset();
    EXPECT_EQ(ParseFontMetrics("a=1\n" + std::string(255, 'x') + "=2\n", widths), 2);
}

TEST(FontMetrics, HugeValuesAreClampedNotOverflowed)
{
    int32_t widths[256] = {};
    ASSERT_EQ(ParseFontMetrics(Metrics({{1, "99999999999999999999"}, {2, "-99999999999999999999"}}), widths), 256);
    EXPECT_GT(widths[1], 0);
    EXPECT_LT(widths[2], 0);
}

TEST(MeasureText, ScalesTheAdvanceSumToTheDefaultSizeAndTruncates)
{
    CRenderer renderer;
    std::fill(renderer.glyphWidth, renderer.glyphWidth + 256, 4);
    renderer.glyphWidth['a'] = 14;
    renderer.glyphWidth['b'] = 11;
    renderer.glyphWidth[0xE9] = 24;
    EXPECT_EQ(renderer.MeasureText("ab"), 18); // 25 * 17.5 / 24 = 18.23
    EXPECT_EQ(renderer.MeasureText(""), 0);
    EXPECT_EQ(renderer.MeasureText(nullptr), 0);
    // Bytes above 127 are glyphs of their own, not negative indices.
    EXPECT_EQ(renderer.MeasureText("\xE9"), 17); // 24 * 17.5 / 24 = 17.5
    // The size a text is later drawn at plays no part; defaultTextSize does.
    renderer.defaultTextSize = 24.0f;
    EXPECT_EQ(renderer.MeasureText("ab"), 25);
}

TEST(MeasureText, CountsNoMoreThanDrawTextDraws)
{
    int32_t widths[256];
    std::fill(widths, widths + 256, 1);
    std::string longText(kMaxTextLength + 500, 'q');
    EXPECT_EQ(SumGlyphWidths(widths, longText.c_str()), int64_t(kMaxTextLength));
    EXPECT_EQ(SumGlyphWidths(widths, "abc"), 3);
}

// The renderer's bitmap text: one display list per glyph of a 16 x 16 sheet of 64-pixel cells, and
// the advance of each glyph from the metrics file.
#include "engine/render/Renderer.h"

#include "engine/render/TextureManager.h"
#include "platform/Files.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
constexpr const char* kFontSheetPath = "Resource\\Texture\\UI\\TEX_BitmapFont2.tga";
constexpr const char* kFontMetricsPath = "Resource\\Texture\\UI\\TEX_FontMetrics2.bmf";

constexpr int kGlyphCount = 256;
constexpr int kCellSize = 64;
constexpr int kCellsPerRow = 16;
// The pen sits this far above the bottom of a glyph's cell.
constexpr int kPenAboveCellBottom = 18;
// Every advance is the metrics value plus this.
constexpr int kAdvancePadding = 4;
// At text size 24 one glyph unit is one screen pixel.
constexpr float kUnitTextSize = 24.0f;
// A centred text drops by this many glyph units so its middle sits on y.
constexpr float kCentreDrop = 14.0f;
// Each of a record's two parts is read into a 256-byte buffer.
constexpr size_t kMaxRecordPart = 255;
// No record is longer than its two parts, so the file is read no further than 256 records of them.
constexpr size_t kMaxMetricsBytes = kGlyphCount * 2 * (kMaxRecordPart + 1);
// Values far outside any glyph size are clamped so later sums cannot overflow.
constexpr long kMaxMetricValue = 1000000;

const float kHighlight[3] = {0.7f, 0.85f, 1.0f};

// Reads up to `delim` as a bounded line read does: at most 255 characters are kept, the delimiter
// is consumed; the end of the text or a longer part is an error.
bool ReadPart(const std::string& text, size_t& at, char delim, std::string& part)
{
    part.clear();
    while (true)
    {
        if (at >= text.size())
            return false;
        char c = text[at];
        if (c == delim)
        {
            ++at;
            return true;
        }
        if (part.size() >= kMaxRecordPart)
            return false;
        part.push_back(c);
        ++at;
    }
}

// The value as atoi reads it after leading white space: sign, digits, anything after ignored; no
// number gives 0.
int32_t ParseValue(const std::string& value)
{
    size_t i = value.find_first_not_of(" \t\r\n\v\f");
    if (i == std::string::npos)
        return 0;
    bool negative = false;
    if (value[i] == '+' || value[i] == '-')
        negative = value[i++] == '-';
    long n = 0;
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
        n = std::min(n * 10 + (value[i] - '0'), kMaxMetricValue);
    return int32_t(negative ? -n : n);
}

std::string ReadBoundedFile(const std::string& path, size_t limit)
{
    std::string text;
    FILE* f = plat::OpenFile(path, "rb");
    if (!f)
        return text;
    text.resize(limit);
    text.resize(std::fread(&text[0], 1, limit, f));
    std::fclose(f);
    return text;
}
} // namespace

int ParseFontMetrics(const std::string& text, int32_t* widths)
{
    size_t at = 0;
    std::string label, value;
    for (int b = 0; b < kGlyphCount; ++b)
    {
        if (!ReadPart(text, at, '=', label) || !ReadPart(text, at, '\n', value))
            return b;
        widths[b] = ParseValue(value) + kAdvancePadding;
    }
    return kGlyphCount;
}

int64_t SumGlyphWidths(const int32_t* widths, const char* text)
{
    int64_t sum = 0;
    if (!text)
        return sum;
    for (size_t i = 0; i < kMaxTextLength && text[i]; ++i)
        sum += widths[static_cast<unsigned char>(text[i])];
    return sum;
}

void CRenderer::LoadFont()
{
    fontListBase = glGenLists(kGlyphCount);
    const uint32_t sheet = LoadTexture(kFontSheetPath, true, true);
    // Glyphs the metrics leave unread advance as a value of 0 would.
    std::fill(glyphWidth, glyphWidth + kGlyphCount, kAdvancePadding);
    ParseFontMetrics(ReadBoundedFile(kFontMetricsPath, kMaxMetricsBytes), glyphWidth);
    for (int b = 0; b < kGlyphCount; ++b)
    {
        const int c = b % kCellsPerRow, r = b / kCellsPerRow, w = glyphWidth[b];
        // From the glyph's left edge (cell centre minus half the advance) to the cell's right edge.
        const SourceRect rect{kCellSize * c + kCellSize / 2 - w / 2, kCellSize * r + kCellSize,
                              kCellSize * c + kCellSize, kCellSize * r};
        glNewList(fontListBase + b, GL_COMPILE);
        textures->Draw(sheet, 0, -kPenAboveCellBottom, 1.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, &rect);
        glEndList();
    }
}

void CRenderer::DrawText(const char* text, float x, float y, float size, float r, float g, float b, float a,
                         bool centred, bool highlightAfterColon)
{
    glColor4f(r, g, b, a);
    const float s = size / kUnitTextSize;
    glPushMatrix();
    if (centred)
    {
        const float sum = float(SumGlyphWidths(glyphWidth, text));
        glTranslatef(-0.5f * sum * s, -kCentreDrop * s, 0.0f);
    }
    glTranslatef(x, y, 0.0f);
    glScalef(s, s, 1.0f);
    if (!text)
    {
        glPopMatrix();
        return;
    }
    char copy[kMaxTextLength + 1];
    std::strncpy(copy, text, kMaxTextLength);
    copy[kMaxTextLength] = '\0';
    for (const char* p = copy; *p; ++p)
    {
        const unsigned char glyph = static_cast<unsigned char>(*p);
        glCallList(fontListBase + glyph);
        glTranslatef(float(glyphWidth[glyph]), 0.0f, 0.0f);
        if (glyph == ':' && highlightAfterColon)
            glColor4f(kHighlight[0], kHighlight[1], kHighlight[2], a);
    }
    glPopMatrix();
    glColor3f(1.0f, 1.0f, 1.0f);
}

int32_t CRenderer::MeasureText(const char* text) const
{
    return int32_t((defaultTextSize / kUnitTextSize) * float(SumGlyphWidths(glyphWidth, text)));
}

void CRenderer::DrawLine2D(float x0, float y0, float x1, float y1)
{
    glPushMatrix();
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 0.0f, 1.0f);
    glLineWidth(3.0f);
    glBegin(GL_LINES);
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
    glEnd();
    glLineWidth(1.0f);
    glEnable(GL_TEXTURE_2D);
    glPopMatrix();
}

// The renderer's bitmap text: a 16 x 16 sheet of 64-pixel cells and the advance of each glyph from
// the metrics file. A text is one draw of all its glyph quads from a vertex array; each quad covers
// only the part of the glyph's cell where the sheet has ink (and the filter's reach around it), so
// the glyphs fill a fraction of the pixels their whole cells would. The per-glyph display lists
// are still built: they are the reference drawing of a glyph.
#include "engine/render/Renderer.h"

#include "engine/render/TextureManager.h"
#include "platform/Files.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

const float* const kHighlight = kTextHighlight;

// One corner of a glyph quad: position in glyph units, sheet coordinates, colour.
struct TextVertex
{
    float x, y;
    float s, t;
    float rgba[4];
};
// The vertices of the longest text, filled by every DrawText (one thread; no allocation per call).
TextVertex g_textVertices[4 * kMaxTextLength];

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

GlyphInk GlyphSourceRect(int glyph, int32_t advance)
{
    const int c = glyph % kCellsPerRow, r = glyph / kCellsPerRow;
    return {kCellSize * c + kCellSize / 2 - advance / 2, kCellSize * c + kCellSize, kCellSize * r,
            kCellSize * r + kCellSize};
}

GlyphInk FindInk(const uint8_t* alpha, int32_t width, int32_t height, const GlyphInk& rect)
{
    GlyphInk ink{INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
    const int32_t x0 = std::max(rect.left, 0), x1 = std::min(rect.right, width);
    const int32_t y0 = std::max(rect.top, 0), y1 = std::min(rect.bottom, height);
    for (int32_t y = y0; y < y1; ++y)
        for (int32_t x = x0; x < x1; ++x)
            if (alpha[size_t(y) * size_t(width) + size_t(x)] > 0)
            {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x + 1);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y + 1);
            }
    if (ink.right <= ink.left)
        return GlyphInk{};
    return ink;
}

int32_t InkMargin(float scale)
{
    // Minified by 1/scale the sampler reads mipmap level ceil(log2(1 / scale)) at most. A texel of
    // level k covers an aligned block of 2^k texels, so the last one with ink starts at most at the
    // ink's last texel, and a bilinear read takes colour from a texel while it lies less than one
    // texel (2^k) from its centre: 1.5 x 2^k texels from where that texel starts, 1.5 x 2^k - 1
    // past the ink in all, rounded up.
    int level = 0;
    if (scale > 0.0f && scale < 1.0f)
        level = std::min(int(std::ceil(std::log2(1.0f / scale))), 10);
    else if (!(scale > 0.0f))
        level = 10;
    return ((3 << level) + 1) / 2 - 1;
}

void CRenderer::LoadFont()
{
    fontListBase = glGenLists(kGlyphCount);
    // Kept uncompressed: the software rasteriser decodes a compressed sheet at every read, which
    // made the text three times as dear, and the plain texels are the picture as it was made.
    fontTexture = LoadTexture(kFontSheetPath, true, false);
    // Glyphs the metrics leave unread advance as a value of 0 would.
    std::fill(glyphWidth, glyphWidth + kGlyphCount, kAdvancePadding);
    ParseFontMetrics(ReadBoundedFile(kFontMetricsPath, kMaxMetricsBytes), glyphWidth);
    for (int b = 0; b < kGlyphCount; ++b)
    {
        const GlyphInk cell = GlyphSourceRect(b, glyphWidth[b]);
        const SourceRect rect{cell.left, cell.bottom, cell.right, cell.top};
        glNewList(fontListBase + b, GL_COMPILE);
        textures->Draw(fontTexture, 0, -kPenAboveCellBottom, 1.0f, 1.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, &rect);
        glEndList();
    }

    // The ink of every glyph, from the alpha the sampler really reads (the sheet may be stored
    // compressed).
    std::fill(glyphInk, glyphInk + kGlyphCount, GlyphInk{});
    const TextureRecord* sheet = textures->Find(fontTexture);
    if (!sheet || sheet->width <= 0 || sheet->height <= 0)
        return;
    std::vector<uint8_t> alpha(size_t(sheet->width) * size_t(sheet->height));
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    for (int b = 0; b < kGlyphCount; ++b)
        glyphInk[b] = FindInk(alpha.data(), sheet->width, sheet->height, GlyphSourceRect(b, glyphWidth[b]));
}

std::array<float, 4> CRenderer::TextInkBox(const char* text, float x, float y, float size, bool centred) const
{
    if (!text)
        return {0, 0, 0, 0};
    const float s = size / kUnitTextSize;
    if (centred)
    {
        x -= 0.5f * float(SumGlyphWidths(glyphWidth, text)) * s;
        y -= kCentreDrop * s;
    }
    bool any = false;
    float left = 0, bottom = 0, right = 0, top = 0;
    int64_t pen = 0;
    for (size_t i = 0; i < kMaxTextLength && text[i]; ++i)
    {
        const unsigned char glyph = static_cast<unsigned char>(text[i]);
        const GlyphInk& ink = glyphInk[glyph];
        if (ink.right > ink.left)
        {
            const GlyphInk cell = GlyphSourceRect(glyph, glyphWidth[glyph]);
            const float x0 = float(pen + (ink.left - cell.left)), x1 = float(pen + (ink.right - cell.left));
            const float y0 = float(cell.bottom - ink.bottom - kPenAboveCellBottom);
            const float y1 = float(cell.bottom - ink.top - kPenAboveCellBottom);
            left = any ? std::min(left, x0) : x0;
            right = any ? std::max(right, x1) : x1;
            bottom = any ? std::min(bottom, y0) : y0;
            top = any ? std::max(top, y1) : y1;
            any = true;
        }
        pen += glyphWidth[glyph];
    }
    if (!any)
        return {0, 0, 0, 0};
    return {x + left * s, y + bottom * s, x + right * s, y + top * s};
}

void CRenderer::DrawText(const char* text, float x, float y, float size, float r, float g, float b, float a,
                         bool centred, bool highlightAfterColon)
{
    if (drawLog && text && text[0])
    {
        const std::array<float, 4> box = TextInkBox(text, x, y, size, centred);
        if (box[2] > box[0])
        {
            DrawnItem item;
            item.kind = DrawnItem::TEXT;
            GLfloat m[16];
            glGetFloatv(GL_MODELVIEW_MATRIX, m);
            item.left = m[12] + m[0] * box[0];
            item.right = m[12] + m[0] * box[2];
            item.bottom = m[13] + m[5] * box[1];
            item.top = m[13] + m[5] * box[3];
            item.text = text;
            item.colour[0] = r;
            item.colour[1] = g;
            item.colour[2] = b;
            item.colour[3] = a;
            item.owner = drawLog->owner;
            drawLog->items.push_back(item);
        }
        if (drawLog->skipText)
            return;
    }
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
    const TextureRecord* sheet = textures ? textures->Find(fontTexture) : nullptr;
    if (sheet && sheet->width > 0 && sheet->height > 0)
    {
        // Each glyph's quad is the part of its cell quad (from the glyph's left edge to the cell's
        // right edge, the pen kPenAboveCellBottom above its bottom) that holds ink, widened by
        // what the filter can reach at this size; the rest of the cell is clear and would blend
        // to nothing.
        const int32_t margin = InkMargin(s);
        const float sheetW = float(sheet->width), sheetH = float(sheet->height);
        float colour[4] = {r, g, b, a};
        int64_t pen = 0;
        size_t count = 0;
        for (size_t i = 0; i < kMaxTextLength && text[i]; ++i)
        {
            const unsigned char glyph = static_cast<unsigned char>(text[i]);
            const GlyphInk& ink = glyphInk[glyph];
            if (ink.right > ink.left)
            {
                const GlyphInk cell = GlyphSourceRect(glyph, glyphWidth[glyph]);
                const int32_t u0 = std::max(cell.left, ink.left - margin);
                const int32_t u1 = std::min(cell.right, ink.right + margin);
                const int32_t v0 = std::max(cell.top, ink.top - margin);
                const int32_t v1 = std::min(cell.bottom, ink.bottom + margin);
                const float x0 = float(pen + (u0 - cell.left)), x1 = float(pen + (u1 - cell.left));
                const float y0 = float(cell.bottom - v1 - kPenAboveCellBottom);
                const float y1 = float(cell.bottom - v0 - kPenAboveCellBottom);
                const float s0 = float(u0) / sheetW, s1 = float(u1) / sheetW;
                const float tBottom = float(v1) / sheetH, tTop = float(v0) / sheetH;
                const TextVertex corners[4] = {{x0, y0, s0, tBottom, {}},
                                               {x1, y0, s1, tBottom, {}},
                                               {x1, y1, s1, tTop, {}},
                                               {x0, y1, s0, tTop, {}}};
                for (const TextVertex& corner : corners)
                {
                    TextVertex& v = g_textVertices[count++];
                    v = corner;
                    std::copy(colour, colour + 4, v.rgba);
                }
            }
            pen += glyphWidth[glyph];
            if (glyph == ':' && highlightAfterColon)
            {
                colour[0] = kHighlight[0];
                colour[1] = kHighlight[1];
                colour[2] = kHighlight[2];
            }
        }
        if (count > 0)
        {
            // The 2D screen lies at eye depth 0, where fog leaves every colour as it is: switched
            // off, the rasteriser skips working that out for every pixel of the text (Begin2D has
            // already switched it off for its pass).
            const bool fog = glIsEnabled(GL_FOG);
            if (fog)
                glDisable(GL_FOG);
            // Blended over what is there by its alpha, a texel of alpha 0 leaves the pixel as it
            // was; the alpha test drops such fragments before the blend, and whole blocks of them
            // cost the rasteriser no blending at all. Under any other blending they would count.
            GLint source = 0, destination = 0;
            glGetIntegerv(GL_BLEND_SRC, &source);
            glGetIntegerv(GL_BLEND_DST, &destination);
            const bool skipClear = glIsEnabled(GL_BLEND) && source == GL_SRC_ALPHA &&
                                   destination == GL_ONE_MINUS_SRC_ALPHA && !glIsEnabled(GL_ALPHA_TEST);
            if (skipClear)
            {
                glAlphaFunc(GL_GREATER, 0.0f);
                glEnable(GL_ALPHA_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, fontTexture);
            glEnableClientState(GL_VERTEX_ARRAY);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glEnableClientState(GL_COLOR_ARRAY);
            glVertexPointer(2, GL_FLOAT, sizeof(TextVertex), &g_textVertices[0].x);
            glTexCoordPointer(2, GL_FLOAT, sizeof(TextVertex), &g_textVertices[0].s);
            glColorPointer(4, GL_FLOAT, sizeof(TextVertex), g_textVertices[0].rgba);
            glDrawArrays(GL_QUADS, 0, GLsizei(count));
            glDisableClientState(GL_COLOR_ARRAY);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
            glDisableClientState(GL_VERTEX_ARRAY);
            if (skipClear)
                glDisable(GL_ALPHA_TEST);
            if (fog)
                glEnable(GL_FOG);
        }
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

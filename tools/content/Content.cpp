/*
 * Generators register here, draw into a pixel buffer and save it as TGA. Both TGA writers build
 * the pixel bytes themselves, then share one header builder that ends in WriteFile, which creates
 * the parent folders first. Circles and text go through Blend, which clips to the picture, so
 * shapes may hang over its edges. Drawing and measuring text share one walk over the glyphs, so
 * their advances agree. File errors come back as false up the call chain.
 */
#include "Content.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>

namespace content
{

// The list is built on the first call, so static Registrar objects in other source files can add
// to it during start-up, whatever order they are constructed in.
std::vector<Generator>& Registry()
{
    static std::vector<Generator> generators;
    return generators;
}

std::string OutPath(const std::string& root, const std::string& gamePath)
{
    std::string p = gamePath;
    std::replace(p.begin(), p.end(), '\\', '/');
    return root + "/" + p;
}

bool MakeParentDirs(const std::string& path)
{
    // Starts at 1 so a leading slash does not ask for an empty folder name. For "out/a/b.tga" this
    // makes "out" and "out/a"; the last part has no slash after it and is left for the file.
    for (size_t i = 1; i < path.size(); ++i)
    {
        if (path[i] != '/')
            continue;
        std::string dir = path.substr(0, i);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool WriteFile(const std::string& path, const void* data, size_t size)
{
    if (!MakeParentDirs(path))
        return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    // Closing flushes buffered bytes, so a full disk may show up only here. fclose stands first in
    // the expression so the file is closed even after a short write.
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

bool WriteText(const std::string& path, const std::string& text)
{
    return WriteFile(path, text.data(), text.size());
}

Image::Image(int w, int h, Rgba fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}

void Image::Blend(int x, int y, Rgba c, float coverage)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return;
    // Coverage and the colour's own alpha multiply: coverage 0.5 with alpha 128 gives about 0.25.
    float a = std::clamp(coverage * c.a / 255.0f, 0.0f, 1.0f);
    Rgba& d = At(x, y);
    d.r = uint8_t(std::lround(d.r + (c.r - d.r) * a));
    d.g = uint8_t(std::lround(d.g + (c.g - d.g) * a));
    d.b = uint8_t(std::lround(d.b + (c.b - d.b) * a));
    // Alpha moves towards 255 and never drops: a clear pixel blended at 0.25 ends at 64.
    d.a = uint8_t(std::lround(d.a + (255 - d.a) * a));
}

// x1 and y1 are exclusive, and pixels are overwritten, alpha included, rather than blended.
void Image::FillRect(int x0, int y0, int x1, int y1, Rgba c)
{
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
            At(x, y) = c;
}

void Image::VerticalGradient(Rgba top, Rgba bottom)
{
    for (int y = 0; y < height; ++y)
    {
        // A picture one row high takes the top colour, which avoids dividing by zero.
        float t = height > 1 ? float(y) / (height - 1) : 0.0f;
        Rgba c{uint8_t(top.r + (bottom.r - top.r) * t), uint8_t(top.g + (bottom.g - top.g) * t),
               uint8_t(top.b + (bottom.b - top.b) * t), uint8_t(top.a + (bottom.a - top.a) * t)};
        for (int x = 0; x < width; ++x)
            At(x, y) = c;
    }
}

void Image::FillCircle(float cx, float cy, float radius, Rgba c)
{
    int x0 = int(std::floor(cx - radius - 1)), x1 = int(std::ceil(cx + radius + 1));
    int y0 = int(std::floor(cy - radius - 1)), y1 = int(std::ceil(cy + radius + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
        {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Softens the rim over one pixel: with radius 3, a pixel centre 2.5 away is fully
            // covered, one at 3 half covered and one at 3.5 untouched.
            float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (cover > 0)
                Blend(x, y, c, cover);
        }
}

namespace
{
const char* FontPath(bool bold)
{
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// Calls fn once per loaded glyph with the pen position before it, then once with null and the
// total advance. The glyph slot is reused by the next load, so fn must not keep the pointer. If
// the font fails to open, fn is never called.
template <typename GlyphFn> bool ForEachGlyph(const std::string& text, int pixelHeight, bool bold, GlyphFn fn)
{
    FT_Library lib;
    if (FT_Init_FreeType(&lib))
        return false;
    FT_Face face;
    if (FT_New_Face(lib, FontPath(bold), 0, &face))
    {
        FT_Done_FreeType(lib);
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, pixelHeight);
    int penX = 0;
    for (unsigned char ch : text)
    {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER))
            continue;
        fn(face->glyph, penX);
        // FreeType advances are in 1/64 pixel, so 640 moves the pen 10 pixels.
        penX += int(face->glyph->advance.x >> 6);
    }
    fn(nullptr, penX);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return true;
}
} // namespace

bool Image::DrawText(const std::string& text, int x, int baseline, int pixelHeight, Rgba c, bool bold)
{
    return ForEachGlyph(text, pixelHeight, bold, [&](FT_GlyphSlot g, int penX) {
        if (!g)
            return;
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col)
            {
                uint8_t v = bm.buffer[row * bm.pitch + col];
                // bitmap_top counts upwards from the baseline while y grows downwards, hence the
                // subtraction.
                if (v)
                    Blend(x + penX + g->bitmap_left + int(col), baseline - g->bitmap_top + int(row), c, v / 255.0f);
            }
    });
}

// Takes the width from the closing null call; without a font it stays 0.
int Image::MeasureText(const std::string& text, int pixelHeight, bool bold)
{
    int width = 0;
    ForEachGlyph(text, pixelHeight, bold, [&](FT_GlyphSlot g, int penX) {
        if (!g)
            width = penX;
    });
    return width;
}

static bool WriteTgaBytes(const std::string& path, int type, int width, int height, int bpp, bool topDown,
                          const std::vector<uint8_t>& body)
{
    uint8_t header[18] = {};
    header[2] = uint8_t(type);
    header[12] = uint8_t(width & 0xFF);
    header[13] = uint8_t(width >> 8);
    header[14] = uint8_t(height & 0xFF);
    header[15] = uint8_t(height >> 8);
    header[16] = uint8_t(bpp);
    // The low bits give the alpha depth and 0x20 marks the first stored row as the top one. It
    // must match the row order of the body.
    header[17] = uint8_t((bpp == 32 ? 8 : 0) | (topDown ? 0x20 : 0));
    std::vector<uint8_t> file(header, header + 18);
    file.insert(file.end(), body.begin(), body.end());
    return WriteFile(path, file.data(), file.size());
}

bool WriteTga(const std::string& path, const Image& image, int bitsPerPixel, bool topDown)
{
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        return false;
    int channels = bitsPerPixel / 8;
    std::vector<uint8_t> body;
    body.reserve(size_t(image.width) * image.height * channels);
    for (int row = 0; row < image.height; ++row)
    {
        int y = topDown ? row : image.height - 1 - row;
        for (int x = 0; x < image.width; ++x)
        {
            const Rgba& p = image.At(x, y);
            // TGA stores colour as blue, green, red.
            body.push_back(p.b);
            body.push_back(p.g);
            body.push_back(p.r);
            if (channels == 4)
                body.push_back(p.a);
        }
    }
    return WriteTgaBytes(path, 2, image.width, image.height, bitsPerPixel, topDown, body);
}

bool WriteTgaGrey(const std::string& path, const Image& image)
{
    std::vector<uint8_t> body;
    body.reserve(size_t(image.width) * image.height);
    for (int row = 0; row < image.height; ++row)
        for (int x = 0; x < image.width; ++x)
            body.push_back(image.At(x, image.height - 1 - row).r);
    return WriteTgaBytes(path, 3, image.width, image.height, 8, false, body);
}

static uint32_t Hash(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float ValueNoise(float x, float y, uint32_t seed)
{
    int xi = int(std::floor(x)), yi = int(std::floor(y));
    float fx = x - xi, fy = y - yi;
    auto v = [&](int dx, int dy) { return (Hash(xi + dx, yi + dy, seed) & 0xFFFF) / 65535.0f; };
    // Eases the weights so the slope is zero at lattice points and cell borders do not show: 0.25
    // becomes about 0.16.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    float a = v(0, 0) + (v(1, 0) - v(0, 0)) * sx;
    float b = v(0, 1) + (v(1, 1) - v(0, 1)) * sx;
    return a + (b - a) * sy;
}

float FractalNoise(float x, float y, int octaves, uint32_t seed)
{
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i)
    {
        sum += ValueNoise(x, y, seed + i) * amp;
        norm += amp;
        x *= 2;
        y *= 2;
        amp *= 0.5f;
    }
    // Dividing by the summed weights (0.875 for three octaves) keeps the result within 0 to 1. At
    // least one octave is needed, or this divides zero by zero.
    return sum / norm;
}

} // namespace content

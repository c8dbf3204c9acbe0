// The font sheet's ink scan, from arbitrary metrics text over the real sheet and over a small
// picture made of the input's own bytes: whatever advances the metrics give (negative, huge), the
// ink found for a glyph lies inside both its quad and the picture, and the scan reads no texel
// outside the picture.
#include "engine/render/Renderer.h"
#include "gltools/GLTools.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
struct Picture
{
    std::vector<uint8_t> alpha;
    int32_t width = 0, height = 0;
};

// The real sheet's alpha, read once; an empty picture when the sheet is missing.
const Picture& Sheet()
{
    static const Picture sheet = [] {
        Picture p;
        const TgaImage image = ReadTGA("Resource/Texture/UI/TEX_BitmapFont2.tga");
        if (!image.Valid() || image.bitsPerPixel != 32)
            return p;
        p.width = image.width;
        p.height = image.height;
        p.alpha.resize(size_t(p.width) * size_t(p.height));
        for (size_t i = 0; i < p.alpha.size(); ++i)
            p.alpha[i] = image.pixels[i * 4 + 3];
        return p;
    }();
    return sheet;
}

void Scan(const Picture& p, const int32_t* widths)
{
    for (int b = 0; b < 256; ++b)
    {
        const GlyphInk rect = GlyphSourceRect(b, widths[b]);
        const GlyphInk ink = FindInk(p.alpha.empty() ? nullptr : p.alpha.data(), p.width, p.height, rect);
        if (ink.right <= ink.left)
            continue;
        if (ink.left < std::max(rect.left, 0) || ink.right > std::min(rect.right, p.width) ||
            ink.top < std::max(rect.top, 0) || ink.bottom > std::min(rect.bottom, p.height) || ink.bottom <= ink.top)
            __builtin_trap();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int32_t widths[256];
    std::fill(widths, widths + 256, 4);
    ParseFontMetrics(std::string(reinterpret_cast<const char*>(data), size), widths);
    Scan(Sheet(), widths);

    // The input's bytes as a picture of a few cells, so the scan meets every edge.
    Picture small;
    small.width = size > 0 ? 1 + data[0] % 80 : 1;
    small.height = int32_t(std::min<size_t>(size / size_t(small.width), 80));
    small.alpha.assign(data, data + size_t(small.width) * size_t(small.height));
    Scan(small, widths);
    return 0;
}

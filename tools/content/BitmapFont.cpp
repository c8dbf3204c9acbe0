// The game's bitmap font: a 1024 x 1024 sheet of 16 x 16 cells of 64 pixels, glyph b in cell b
// (row b / 16 from the top, column b % 16), each glyph's advance box centred in its cell with the
// baseline 18 pixels above the cell's bottom; white with the coverage in alpha, so the text takes
// the colour it is drawn in. Beside it the metrics file: 256 records "Glyph NNN = value", the value
// being the advance minus the 4 pixels the game adds back. Every printable Latin-1 byte has a
// glyph, rendered from DejaVu Sans Bold.
#include "Content.h"

#include <cstdio>

namespace content
{
namespace
{

constexpr int kCell = 64;
constexpr int kCellsPerRow = 16;
constexpr int kBaselineFromTop = kCell - 18;
constexpr int kPixelHeight = 40;
constexpr int kAdvancePadding = 4;

bool Printable(int b)
{
    return (b >= 0x20 && b <= 0x7E) || b >= 0xA0;
}

bool MakeBitmapFont(const std::string& root)
{
    Image sheet(kCell * kCellsPerRow, kCell * kCellsPerRow, {255, 255, 255, 0});
    std::string metrics;
    for (int b = 0; b < 256; ++b)
    {
        int advance = 0;
        if (Printable(b))
        {
            const std::string glyph(1, char(b));
            advance = sheet.MeasureText(glyph, kPixelHeight);
            if (advance <= 0 || advance > kCell)
            {
                std::fprintf(stderr, "font: glyph %d has advance %d\n", b, advance);
                return false;
            }
            // Drawn in a cell of its own first, so no glyph's overhang reaches its neighbours.
            Image cell(kCell, kCell, {255, 255, 255, 0});
            if (!cell.DrawText(glyph, kCell / 2 - advance / 2, kBaselineFromTop, kPixelHeight, {255, 255, 255, 255}))
                return false;
            const int x0 = kCell * (b % kCellsPerRow), y0 = kCell * (b / kCellsPerRow);
            for (int y = 0; y < kCell; ++y)
                for (int x = 0; x < kCell; ++x)
                    sheet.At(x0 + x, y0 + y) = cell.At(x, y);
        }
        // Unprintable bytes get the narrowest advance the game can have.
        const int value = advance > 0 ? advance - kAdvancePadding : 0;
        char line[40];
        std::snprintf(line, sizeof line, "Glyph %03d = %d\n", b, value);
        metrics += line;
    }
    return WriteTga(OutPath(root, "Resource\\Texture\\UI\\TEX_BitmapFont2.tga"), sheet, 32, true) &&
           WriteText(OutPath(root, "Resource\\Texture\\UI\\TEX_FontMetrics2.bmf"), metrics);
}

} // namespace

HK_CONTENT_GENERATOR("bitmap-font", MakeBitmapFont);

} // namespace content

// The floor tile world model: a square slab of flagstones, 4 by 4 units, its top at y = 0.
#include "Content.h"
#include "ModelFormat.h"

#include <cmath>

namespace content
{
namespace
{

bool MakeFloorTile(const std::string& root)
{
    // Four flagstones with dark grout; each stone has its own shade and a little grain.
    const int size = 128, stone = size / 2;
    Image img(size, size, {52, 48, 46, 255});
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            int sx = x % stone, sy = y % stone;
            if (sx < 3 || sy < 3 || sx > stone - 3 || sy > stone - 3)
                continue;
            int which = (x / stone) + 2 * (y / stone);
            float shade = 0.85f + 0.05f * which + 0.25f * (FractalNoise(x / 11.0f, y / 11.0f, 4, 77) - 0.5f);
            // Bevelled edges: lighter towards the top-left, darker towards the bottom-right.
            if (sx < 7 || sy < 7)
                shade += 0.12f;
            else if (sx > stone - 8 || sy > stone - 8)
                shade -= 0.12f;
            auto c = [&](float v) { return uint8_t(std::fmax(0.0f, std::fmin(255.0f, v * shade))); };
            img.At(x, y) = {c(150), c(142), c(128), 255};
        }
    bool ok = WriteTga(OutPath(root, "Resource\\Texture\\World\\floor_tile.tga"), img, 24);

    MeshDef mesh{"floor_tile", {}, {}};
    const UvRect edge{0.0f, 0.0f, 1.0f, 0.06f};
    AddBox(mesh, -2.0f, -0.2f, -2.0f, 2.0f, 0.0f, 2.0f, {edge, edge, UvRect{0, 0, 1, 1}, edge, edge, edge});
    std::vector<uint8_t> bytes = WorldModelBytes("floor_tile.tga", mesh);
    return WriteFile(OutPath(root, "Resource\\Models\\World\\floor_tile.hkw"), bytes.data(), bytes.size()) &&
           ok;
}

} // namespace

HK_CONTENT_GENERATOR("floor_tile", MakeFloorTile);

} // namespace content

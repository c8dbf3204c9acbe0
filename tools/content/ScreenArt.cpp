// The screens' pictures: the plain loading screen and its bar, one painting per room for the level
// loading screens and the level select, the bloody footprints of the loading trail, the ten
// information cards of the loading menu, and the credits' banner and its thirteen snapshots from
// the making of the game. Every room painting is drawn at any size from the same few shapes, so the
// loading picture, the level-select picture and the credits snapshot of a room agree.
#include "CharacterModels.h"
#include "Content.h"
#include "PaintKit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content
{
namespace
{
// Both prefixes end in a separator, so a bare file name can be appended before the result goes to
// OutPath.
const std::string kUi = "Resource\\Texture\\UI\\";
const std::string kCredits = "Resource\\Texture\\Credits\\";

// Blends channel by channel. The clamp on t keeps each result between the two inputs, so the casts
// can't leave the 0 to 255 range. The differences are taken as int, so a falling channel goes
// negative rather than wrapping: 50 to 10 at t = 0.5 gives 30.
Rgba Mix(Rgba a, Rgba b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return Rgba{uint8_t(a.r + (b.r - a.r) * t), uint8_t(a.g + (b.g - a.g) * t), uint8_t(a.b + (b.b - a.b) * t),
                uint8_t(a.a + (b.a - a.a) * t)};
}

// Fills rows y0..y1 (fractions of the height) with a vertical gradient and some noise.
void Band(Image& img, float y0, float y1, Rgba top, Rgba bottom, float noise, uint32_t seed)
{
    // Row b is excluded, and both edges are truncated the same way, so a band ending at 0.62 and
    // one starting at 0.62 meet without a gap or overlap. At height 256 the first stops before row
    // 158 and the second starts on it.
    int a = int(y0 * img.height), b = int(y1 * img.height);
    for (int y = std::max(0, a); y < std::min(img.height, b); ++y)
        for (int x = 0; x < img.width; ++x)
        {
            // The gradient is measured from the unclipped edge a, so a band that starts above the
            // picture still has the right colour at row 0.
            float t = b > a ? float(y - a) / float(b - a) : 0.0f;
            Rgba c = Mix(top, bottom, t);
            // Both coordinates are divided by the width, so the grain stays square and 24 noise
            // units span the picture at any size. The noise scales the colour instead of adding to
            // it, so dark areas shift by less than light ones.
            float n = (FractalNoise(x * 24.0f / img.width, y * 24.0f / img.width, 3, seed) - 0.5f) * noise;
            // The pixel is replaced, not blended, and its alpha is set to 255 whatever the band's
            // colours say. A band therefore erases what was there, and has to be painted before
            // anything that stands on it.
            img.At(x, y) = Rgba{uint8_t(std::clamp(c.r * (1 + n), 0.0f, 255.0f)),
                                uint8_t(std::clamp(c.g * (1 + n), 0.0f, 255.0f)),
                                uint8_t(std::clamp(c.b * (1 + n), 0.0f, 255.0f)), 255};
        }
}

// A rectangle in fractions of the picture.
void Box(Image& img, float x0, float y0, float x1, float y1, Rgba c)
{
    img.FillRect(int(x0 * img.width), int(y0 * img.height), int(x1 * img.width), int(y1 * img.height), c);
}

// ---- The five rooms -----------------------------------------------------------------------------
void PaintCourtyard(Image& img)
{
    // Positions are fractions of W and H, painted back to front: sky, stars, moon, walls, towers,
    // ground, then the things on the ground. The ground band wipes everything below 0.62, so
    // graves and tree must follow it.
    const float W = float(img.width), H = float(img.height);
    Band(img, 0.0f, 0.62f, {10, 10, 30, 255}, {50, 36, 60, 255}, 0.15f, 3);
    // The noise serves as a repeatable scatter, so every size of this picture gets the same stars.
    // They may fall as low as 0.45 of the height, behind the wall that starts at 0.36, because the
    // wall is drawn later and hides them.
    for (int i = 0; i < 90; ++i)
        img.Blend(int(ValueNoise(i * 1.7f, 1, 5) * W), int(ValueNoise(i * 2.3f, 7, 9) * H * 0.45f),
                  {255, 255, 230, 255}, 0.8f);
    // The radius comes from the height alone, so the moon stays round in both the 4:3 and the 2:1
    // picture.
    FillCircle(img, W * 0.8f, H * 0.16f, H * 0.07f, {236, 232, 206, 255});
    // The keep's walls around the yard, towers at the corners, lit windows.
    const Rgba wall{44, 40, 50, 255};
    Box(img, 0.0f, 0.36f, 1.0f, 0.62f, wall);
    // Each battlement is 0.03 wide in a step of 0.05, leaving gaps of 0.02. It reaches down to
    // 0.37, just past the wall's top at 0.36, so rounding can't open a crack between them.
    for (float x = 0.0f; x < 1.0f; x += 0.05f)
        Box(img, x, 0.32f, x + 0.03f, 0.37f, wall);
    for (float tx : {0.08f, 0.5f, 0.92f})
    {
        Box(img, tx - 0.06f, 0.22f, tx + 0.06f, 0.62f, {36, 32, 42, 255});
        for (float x = tx - 0.06f; x < tx + 0.06f; x += 0.03f)
            Box(img, x, 0.19f, x + 0.018f, 0.23f, {36, 32, 42, 255});
        Box(img, tx - 0.01f, 0.3f, tx + 0.01f, 0.35f, {255, 190, 90, 255});
    }
    // Sand in the yard, darker packed earth around it.
    Band(img, 0.62f, 1.0f, {60, 52, 44, 255}, {34, 30, 28, 255}, 0.3f, 8);
    for (int k = 0; k < 3; ++k)
        FillEllipse(img, W * (0.25f + 0.25f * k), H * (0.78f + 0.05f * (k % 2)), W * 0.12f, H * 0.05f,
                    {150, 124, 80, 200});
    // Graves and a dead tree.
    for (int k = 0; k < 5; ++k)
    {
        // gy is the foot of the stone, which rises 0.06 of the height above it. The k % 3 term
        // staggers the row: feet at 0.70, 0.73, 0.76, 0.70 and 0.73.
        float gx = W * (0.1f + 0.2f * k), gy = H * (0.7f + 0.03f * (k % 3));
        RoundedRect(img, int(gx), int(gy - H * 0.06f), int(gx + W * 0.03f), int(gy), W * 0.012f, {90, 90, 96, 255});
    }
    // The trunk comes first and the two branches, half as thick, start on or beside it. Moving the
    // trunk means moving their first points too.
    ThickLine(img, W * 0.66f, H * 0.74f, W * 0.67f, H * 0.45f, W * 0.008f, {20, 16, 14, 255});
    ThickLine(img, W * 0.67f, H * 0.52f, W * 0.73f, H * 0.44f, W * 0.004f, {20, 16, 14, 255});
    ThickLine(img, W * 0.665f, H * 0.56f, W * 0.61f, H * 0.48f, W * 0.004f, {20, 16, 14, 255});
}

void PaintRefrigerator(Image& img)
{
    const float W = float(img.width), H = float(img.height);
    Band(img, 0.0f, 0.6f, {150, 180, 200, 255}, {90, 120, 150, 255}, 0.05f, 12);
    // Tiled walls.
    for (float y = 0.0f; y < 0.6f; y += 0.06f)
        Box(img, 0.0f, y, 1.0f, y + 0.004f, {70, 96, 120, 255});
    for (float x = 0.0f; x < 1.0f; x += 0.06f)
        Box(img, x, 0.0f, x + 0.003f, 0.6f, {70, 96, 120, 255});
    // A rail with hanging carcasses.
    Box(img, 0.0f, 0.08f, 1.0f, 0.1f, {60, 64, 70, 255});
    for (int k = 0; k < 5; ++k)
    {
        // Centres fall at 0.12, 0.31, 0.50, 0.69 and 0.88 of the width. The hook ends at 0.18 of
        // the height, exactly where the body's top lies (0.30 - 0.12), so changing one needs the
        // other.
        float cx = W * (0.12f + 0.19f * k);
        ThickLine(img, cx, H * 0.1f, cx, H * 0.18f, W * 0.003f, {50, 50, 56, 255});
        FillEllipse(img, cx, H * 0.3f, W * 0.045f, H * 0.12f, {170, 80, 84, 255});
        FillEllipse(img, cx - W * 0.01f, H * 0.28f, W * 0.02f, H * 0.07f, {220, 200, 200, 255});
    }
    // Icicles on the rail.
    for (float x = 0.02f; x < 1.0f; x += 0.035f)
        FillPolygon(img, {x * W, 0.1f * H, (x + 0.012f) * W, 0.1f * H, (x + 0.006f) * W, (0.14f + 0.02f * ValueNoise(x * 40, 0, 3)) * H},
                    {230, 245, 255, 255});
    // The frozen floor: pale, glossy, with long reflections.
    Band(img, 0.6f, 1.0f, {200, 225, 240, 255}, {120, 160, 190, 255}, 0.08f, 13);
    for (int k = 0; k < 5; ++k)
    {
        // This repeats the carcass formula above, so each faint reflection lies straight below its
        // carcass. Keep the two in step.
        float cx = W * (0.12f + 0.19f * k);
        FillEllipse(img, cx, H * 0.75f, W * 0.03f, H * 0.1f, {170, 110, 130, 70});
    }
    // The streak's width is given in pixels, not as a fraction, so it looks heavier in the smaller
    // pictures.
    for (int k = 0; k < 6; ++k)
        ThickLine(img, W * (0.1f + 0.15f * k), H * 0.9f, W * (0.2f + 0.15f * k), H * 0.86f, 1.5f, {255, 255, 255, 160});
}

void PaintFurnace(Image& img)
{
    const float W = float(img.width), H = float(img.height);
    Band(img, 0.0f, 0.65f, {40, 20, 16, 255}, {80, 36, 20, 255}, 0.2f, 21);
    // Brick courses.
    for (float y = 0.0f; y < 0.65f; y += 0.04f)
    {
        Box(img, 0.0f, y, 1.0f, y + 0.004f, {24, 12, 10, 255});
        // Courses are 0.04 high, so y * 25 counts them. The first course gives 0 and no shift. The
        // second gives 1 and a shift of 0.03, half a brick, which staggers the upright joints.
        float shift = std::fmod(y * 25.0f, 2.0f) < 1.0f ? 0.0f : 0.03f;
        for (float x = shift; x < 1.0f; x += 0.06f)
            Box(img, x, y, x + 0.003f, y + 0.04f, {24, 12, 10, 255});
    }
    // Three furnace mouths, white-hot inside.
    for (int k = 0; k < 3; ++k)
    {
        float cx = W * (0.2f + 0.3f * k), cy = H * 0.42f;
        // Three ellipses are stacked from dark to bright. Each is smaller and set 0.02 of the
        // height lower than the last, so the heat gathers at the bottom of the mouth.
        FillEllipse(img, cx, cy, W * 0.11f, H * 0.15f, {30, 20, 18, 255});
        FillEllipse(img, cx, cy + H * 0.02f, W * 0.09f, H * 0.12f, {255, 120, 20, 255});
        FillEllipse(img, cx, cy + H * 0.04f, W * 0.06f, H * 0.08f, {255, 220, 120, 255});
        // This dark block cuts off the lower part of the glow, which would otherwise reach 0.14
        // below cy, and gives the mouth a flat sill. It ends at 0.42 + 0.23 = 0.65, where the
        // floor band begins.
        img.FillRect(int(cx - W * 0.11f), int(cy + H * 0.1f), int(cx + W * 0.11f), int(cy + H * 0.23f), {30, 20, 18, 255});
    }
    Band(img, 0.65f, 1.0f, {50, 40, 36, 255}, {24, 20, 18, 255}, 0.25f, 22);
    // Heat grates glowing from below, and a conveyor belt across the floor.
    for (int k = 0; k < 3; ++k)
    {
        float cx = W * (0.2f + 0.3f * k), cy = H * 0.72f;
        FillEllipse(img, cx, cy, W * 0.08f, H * 0.03f, {255, 90, 20, 200});
        // Seven bars, 0.02 of the width apart, span 0.06 to each side of the centre. They stay
        // inside the glow's 0.08 radius and are drawn over it, so the light shows between them.
        for (int b = -3; b <= 3; ++b)
            ThickLine(img, cx + b * W * 0.02f, cy - H * 0.03f, cx + b * W * 0.02f, cy + H * 0.03f, 1.5f, {20, 14, 12, 255});
    }
    Box(img, 0.0f, 0.84f, 1.0f, 0.93f, {40, 40, 44, 255});
    // Each triangle has its upright edge on the left and its point 0.015 further right, which
    // makes a row of arrows along the belt.
    for (float x = 0.0f; x < 1.0f; x += 0.04f)
        FillPolygon(img, {x * W, 0.85f * H, (x + 0.015f) * W, 0.885f * H, x * W, 0.92f * H}, {200, 170, 40, 255});
    // The sparks are painted last, so they lie over walls and furnace mouths alike. Fixed noise
    // inputs put them in the same relative places at every size.
    for (int i = 0; i < 60; ++i)
        FillCircle(img, ValueNoise(i * 3.1f, 2, 1) * W, ValueNoise(i * 1.3f, 5, 2) * H * 0.7f, 1.5f, {255, 180, 80, 220});
}

void PaintTestChamber(Image& img)
{
    const float W = float(img.width), H = float(img.height);
    Band(img, 0.0f, 0.58f, {70, 84, 80, 255}, {40, 50, 50, 255}, 0.06f, 31);
    // Wall panels with hazard stripes, an observation window and a specimen tank.
    for (float x = 0.02f; x < 1.0f; x += 0.16f)
        RoundedRect(img, int(x * W), int(0.08f * H), int((x + 0.14f) * W), int(0.5f * H), 4, {86, 100, 96, 255});
    // Each stripe leans right: its top covers x to x + 0.02 and its foot x + 0.02 to x + 0.04,
    // where the next stripe's top starts. The wall shows through as the second colour.
    for (float x = 0.0f; x < 1.0f; x += 0.04f)
        FillPolygon(img, {x * W, 0.52f * H, (x + 0.02f) * W, 0.52f * H, (x + 0.04f) * W, 0.58f * H, (x + 0.02f) * W, 0.58f * H},
                    {220, 190, 30, 255});
    // The frame is 0.01 larger than the glass on every side, so it has to be drawn first.
    RoundedRect(img, int(0.36f * W), int(0.12f * H), int(0.64f * W), int(0.3f * H), 6, {30, 40, 44, 255});
    RoundedRect(img, int(0.37f * W), int(0.13f * H), int(0.63f * W), int(0.29f * H), 6, {90, 160, 170, 255});
    RoundedRect(img, int(0.76f * W), int(0.16f * H), int(0.88f * W), int(0.5f * H), 16, {60, 200, 110, 170});
    FillEllipse(img, 0.82f * W, 0.3f * H, 0.03f * W, 0.05f * H, {40, 90, 50, 220});
    // The switching floor: a checkerboard of the four tile groups.
    Band(img, 0.58f, 1.0f, {40, 44, 44, 255}, {24, 26, 26, 255}, 0.05f, 32);
    const Rgba groups[4] = {{196, 168, 100, 255}, {230, 90, 30, 255}, {150, 210, 240, 255}, {120, 120, 130, 255}};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 8; ++col)
        {
            // Each row is 0.1 high, so four of them fill 0.6 to 1.0. A row also starts 0.01
            // further right than the one above, so the last tile in the lower rows runs past the
            // right edge, to 1.03 at most.
            float y0 = 0.6f + row * 0.1f, x0 = col / 8.0f + row * 0.01f;
            // Adding the row moves the colour sequence on by one in each row: the first starts 0,
            // 1, 2, 3 and the second 1, 2, 3, 0. Tiles that share an edge therefore never share a
            // group.
            Rgba c = groups[(row + col) % 4];
            // The 3 pixel inset on each side leaves a 6 pixel seam between neighbours, through
            // which the dark floor shows.
            RoundedRect(img, int(x0 * W + 3), int(y0 * H + 3), int((x0 + 0.125f) * W - 3), int((y0 + 0.1f) * H - 3), 3, c);
        }
}

void PaintConferenceHall(Image& img)
{
    const float W = float(img.width), H = float(img.height);
    Band(img, 0.0f, 0.6f, {46, 26, 18, 255}, {28, 16, 12, 255}, 0.2f, 41);
    // Wood panelling and red curtains between tall windows.
    for (float x = 0.0f; x < 1.0f; x += 0.1f)
        Box(img, x, 0.0f, x + 0.006f, 0.6f, {20, 10, 8, 255});
    // Windows start at 0.05, 0.35, 0.65 and 0.95, so the last one is cut by the right edge. The
    // curtains come after the glass, since each covers 0.02 of it at the top.
    for (float x = 0.05f; x < 1.0f; x += 0.3f)
    {
        Box(img, x, 0.08f, x + 0.08f, 0.45f, {30, 36, 70, 255});
        FillPolygon(img, {(x - 0.03f) * W, 0.06f * H, (x + 0.02f) * W, 0.06f * H, (x + 0.0f) * W, 0.5f * H, (x - 0.04f) * W, 0.5f * H},
                    {120, 20, 24, 255});
        FillPolygon(img, {(x + 0.06f) * W, 0.06f * H, (x + 0.11f) * W, 0.06f * H, (x + 0.12f) * W, 0.5f * H, (x + 0.08f) * W, 0.5f * H},
                    {120, 20, 24, 255});
    }
    // A chandelier.
    ThickLine(img, 0.5f * W, 0.0f, 0.5f * W, 0.12f * H, 1.5f, {30, 24, 20, 255});
    EllipseRing(img, 0.5f * W, 0.14f * H, 0.08f * W, 0.02f * H, 3, {170, 130, 60, 255});
    // Seven candles at steps of 0.0267 run from 0.42 to 0.58, the full width of the ring. Their 3
    // pixel size doesn't scale with the picture.
    for (int k = 0; k < 7; ++k)
        FillCircle(img, (0.42f + k * 0.0267f) * W, 0.125f * H, 3.0f, {255, 220, 140, 255});
    Band(img, 0.6f, 1.0f, {60, 30, 24, 255}, {30, 14, 12, 255}, 0.15f, 42);
    // The long table in perspective with its chairs.
    FillPolygon(img, {0.42f * W, 0.62f * H, 0.58f * W, 0.62f * H, 0.8f * W, 0.98f * H, 0.2f * W, 0.98f * H}, {80, 44, 24, 255});
    // The lighter top sits just inside the darker shape drawn before it, which leaves a rim around
    // the table.
    FillPolygon(img, {0.43f * W, 0.63f * H, 0.57f * W, 0.63f * H, 0.77f * W, 0.96f * H, 0.23f * W, 0.96f * H}, {110, 62, 34, 255});
    for (int k = 0; k < 4; ++k)
    {
        // t is the chair's top edge and half the table's half width at that height, so the chairs
        // follow the slanting sides. At t = 0.66 half is 0.104, and at t = 0.90 it is 0.248. The
        // 0.6 comes close to the table's own slope, (0.30 - 0.08) / (0.98 - 0.62). Reshaping the
        // table means changing this too.
        float t = 0.66f + k * 0.08f, half = 0.08f + (t - 0.62f) * 0.6f;
        Box(img, 0.5f - half - 0.03f, t, 0.5f - half, t + 0.05f, {40, 20, 12, 255});
        Box(img, 0.5f + half, t, 0.5f + half + 0.03f, t + 0.05f, {40, 20, 12, 255});
    }
}

void PaintRoom(int level, Image& img)
{
    // Levels count from 1. The hall is the default, so 5 and any number outside 1 to 4 give the
    // hall instead of an empty picture.
    switch (level)
    {
    case 1: PaintCourtyard(img); break;
    case 2: PaintRefrigerator(img); break;
    case 3: PaintFurnace(img); break;
    case 4: PaintTestChamber(img); break;
    default: PaintConferenceHall(img); break;
    }
}

// Indexed by level - 1, so the order must match the cases in PaintRoom.
const char* kRoomNames[5] = {"COURTYARD", "REFRIGERATOR", "FURNACE", "TEST CHAMBER", "CONFERENCE HALL"};

// The y argument is the text's baseline, not its top. The shadow is always 3 pixels off, whatever
// the text size, and has to be drawn first so the coloured text covers it.
void ShadowText(Image& img, const std::string& text, int x, int baseline, int size, Rgba c)
{
    img.DrawText(text, x + 3, baseline + 3, size, {0, 0, 0, 220});
    img.DrawText(text, x, baseline, size, c);
}

// ---- Figures for the information cards and snapshots --------------------------------------------
enum class Figure
{
    // The snapshot table stores these as plain numbers that are cast back to Figure, so the order
    // is part of the data. Inserting or moving a kind would change who stands in the pictures.
    Zombie,
    Ghoul,
    Abomination,
    Skeleton,
    Surgeon
};

// A figure standing on (x, y) (its feet), h pixels tall.
void DrawFigure(Image& img, Figure kind, float x, float y, float h)
{
    const Rgba outline{10, 8, 8, 255};
    // The dark line, 2 wider, goes down first and the colour on top, which leaves an edge. Later
    // parts cover the edges of earlier ones, so the order of calls below decides what is in front.
    auto limb = [&](float x0, float y0, float x1, float y1, float w, Rgba c) {
        ThickLine(img, x0, y0, x1, y1, w + 2, outline);
        ThickLine(img, x0, y0, x1, y1, w, c);
    };
    auto blob = [&](float cx, float cy, float rx, float ry, Rgba c) {
        FillEllipse(img, cx, cy, rx + 2, ry + 2, outline);
        FillEllipse(img, cx, cy, rx, ry, c);
    };
    // All figure measures are tenths of the height. Since y grows downwards, y - 4 * u lies above
    // the feet: with h = 220, u is 22 and that point is 88 pixels up.
    const float u = h / 10.0f;
    switch (kind)
    {
    case Figure::Zombie:
    {
        const Rgba skin{110, 150, 90, 255}, rags{70, 60, 80, 255};
        limb(x - u, y, x - 0.6f * u, y - 4 * u, 0.8f * u, rags);
        limb(x + u, y, x + 0.7f * u, y - 4 * u, 0.8f * u, rags);
        blob(x + 0.3f * u, y - 5.8f * u, 1.6f * u, 2.2f * u, rags);
        limb(x + 0.5f * u, y - 7 * u, x + 4 * u, y - 6.6f * u, 0.6f * u, skin);
        limb(x + 0.2f * u, y - 6.6f * u, x + 3.6f * u, y - 5.9f * u, 0.6f * u, skin);
        blob(x + 1.3f * u, y - 8.7f * u, 1.1f * u, 1.2f * u, skin);
        FillCircle(img, x + 1.8f * u, y - 8.9f * u, 0.25f * u, {230, 40, 30, 255});
        break;
    }
    case Figure::Ghoul:
    {
        const Rgba skin{120, 110, 140, 255};
        // The crouch is built into the numbers: the head's top is only 6.8 units up, so a ghoul
        // stands about two thirds as tall as the h passed in.
        limb(x - 2 * u, y, x - 1.2f * u, y - 3 * u, 0.5f * u, skin);
        limb(x - 1.2f * u, y - 3 * u, x, y - 4 * u, 0.5f * u, skin);
        limb(x + 2 * u, y, x + 1.2f * u, y - 3 * u, 0.5f * u, skin);
        blob(x, y - 4.8f * u, 2.4f * u, 1.2f * u, skin);
        limb(x + 1.8f * u, y - 5 * u, x + 4 * u, y - 2 * u, 0.45f * u, skin);
        limb(x - 1.8f * u, y - 5 * u, x - 3.8f * u, y - 2.2f * u, 0.45f * u, skin);
        blob(x + 2.6f * u, y - 6 * u, 1.0f * u, 0.8f * u, skin);
        FillCircle(img, x + 3.0f * u, y - 6.1f * u, 0.22f * u, {250, 230, 60, 255});
        break;
    }
    case Figure::Abomination:
    {
        const Rgba flesh{190, 110, 110, 255};
        // The legs reach 2 units up and the belly comes down to 1.6, so drawing the belly second
        // hides where they join.
        limb(x - 1.5f * u, y, x - 1.5f * u, y - 2 * u, 1.0f * u, flesh);
        limb(x + 1.5f * u, y, x + 1.5f * u, y - 2 * u, 1.0f * u, flesh);
        blob(x, y - 4.6f * u, 3.6f * u, 3.0f * u, flesh);
        for (int k = 0; k < 5; ++k)
            FillCircle(img, x + (k - 2) * 1.2f * u, y - (4 + (k % 2)) * u, 0.35f * u, {120, 50, 60, 255});
        blob(x, y - 8 * u, 0.9f * u, 0.8f * u, flesh);
        limb(x + 0.4f * u, y - 8.6f * u, x + 1.2f * u, y - 9.8f * u, 0.2f * u, {60, 50, 40, 255});
        FillCircle(img, x + 1.3f * u, y - 9.9f * u, 0.35f * u, {255, 200, 60, 255});
        break;
    }
    case Figure::Skeleton:
    {
        const Rgba bone{236, 228, 206, 255};
        limb(x - 0.8f * u, y, x - 0.5f * u, y - 4 * u, 0.3f * u, bone);
        limb(x + 0.8f * u, y, x + 0.5f * u, y - 4 * u, 0.3f * u, bone);
        limb(x, y - 4 * u, x, y - 7.4f * u, 0.35f * u, bone);
        for (int k = 0; k < 3; ++k)
            limb(x - 1.1f * u, y - (5.4f + 0.6f * k) * u, x + 1.1f * u, y - (5.4f + 0.6f * k) * u, 0.18f * u, bone);
        limb(x, y - 7 * u, x - 2 * u, y - 5.2f * u, 0.25f * u, bone);
        limb(x, y - 7 * u, x + 2.2f * u, y - 8.6f * u, 0.25f * u, bone);
        // This piece starts a little beyond the raised hand and isn't joined to the arm, so it
        // reads as a bone being thrown.
        limb(x + 2.4f * u, y - 8.8f * u, x + 3.4f * u, y - 9.6f * u, 0.35f * u, bone);
        blob(x, y - 8.5f * u, 0.95f * u, 1.05f * u, bone);
        FillCircle(img, x - 0.35f * u, y - 8.6f * u, 0.25f * u, outline);
        FillCircle(img, x + 0.35f * u, y - 8.6f * u, 0.25f * u, outline);
        break;
    }
    case Figure::Surgeon:
    {
        const Rgba coat{220, 226, 226, 255}, skin{170, 150, 130, 255}, blood{160, 20, 20, 255};
        limb(x - 0.7f * u, y, x - 0.6f * u, y - 3 * u, 0.5f * u, {40, 40, 50, 255});
        limb(x + 0.7f * u, y, x + 0.6f * u, y - 3 * u, 0.5f * u, {40, 40, 50, 255});
        // The coat is a polygon, so limb and blob can't edge it. The same order is kept by hand:
        // the outline colour first with the extra 2.0, then the same points in the coat's colour.
        FillPolygon(img, {x - 1.8f * u, y - 2.5f * u, x + 1.8f * u, y - 2.5f * u, x + 1.3f * u, y - 7.6f * u, x - 1.3f * u, y - 7.6f * u},
                    outline, 2.0f);
        FillPolygon(img, {x - 1.8f * u, y - 2.5f * u, x + 1.8f * u, y - 2.5f * u, x + 1.3f * u, y - 7.6f * u, x - 1.3f * u, y - 7.6f * u},
                    coat);
        FillCircle(img, x + 0.5f * u, y - 4.5f * u, 0.5f * u, blood);
        limb(x + 1.2f * u, y - 7.2f * u, x + 3.2f * u, y - 8.8f * u, 0.45f * u, coat);
        limb(x + 3.2f * u, y - 8.8f * u, x + 3.6f * u, y - 9.8f * u, 0.15f * u, {200, 210, 220, 255});
        limb(x - 1.2f * u, y - 7.2f * u, x - 2.2f * u, y - 4.8f * u, 0.45f * u, coat);
        blob(x, y - 8.6f * u, 0.9f * u, 1.0f * u, skin);
        FillEllipse(img, x, y - 8.2f * u, 0.8f * u, 0.45f * u, {120, 190, 190, 255});
        break;
    }
    }
}

// ---- Loading screen -----------------------------------------------------------------------------
bool MakeLoadingScreen(const std::string& root)
{
    Image back(1024, 768);
    Band(back, 0.0f, 1.0f, {34, 28, 32, 255}, {14, 10, 12, 255}, 0.35f, 51);
    for (int row = 0; row < 768; row += 48)
        back.FillRect(0, row, 1024, row + 3, {10, 8, 10, 255});
    // Sixteen courses of 48 pixels fill the 768 rows. Joints are 96 apart and odd rows start at
    // 48, so they fall midway between those of the row above.
    for (int row = 0; row < 16; ++row)
        for (int x = (row % 2) * 48; x < 1024; x += 96)
            back.FillRect(x, row * 48, x + 3, row * 48 + 48, {10, 8, 10, 255});
    // Two candles light the wall.
    for (float cx : {180.0f, 844.0f})
    {
        // The glow is 55 circles of alpha 3 laid over each other. The centre lies under all of
        // them but a point 100 pixels out under only 31, so the light fades smoothly. The candle
        // and flame follow, or they would be tinted.
        for (int r = 220; r > 0; r -= 4)
            FillCircle(back, cx, 330, float(r), {255, 150, 60, uint8_t(3)});
        back.FillRect(int(cx) - 8, 340, int(cx) + 8, 420, {220, 210, 180, 255});
        FillEllipse(back, cx, 328, 6, 12, {255, 210, 100, 255});
    }
    ShadowText(back, "HOLLOW KEEP", (1024 - back.MeasureText("HOLLOW KEEP", 96)) / 2, 300, 96, {190, 24, 26, 255});
    Vignette(back, 1.2f);

    Image word(256, 64, {0, 0, 0, 0});
    ShadowText(word, "LOADING", 8, 46, 40, {236, 224, 200, 255});

    // The bar's full part runs from pixel 13 to pixel 384 of the picture.
    Image empty(512, 32, {0, 0, 0, 0});
    RoundedRect(empty, 8, 6, 390, 26, 8, {20, 14, 16, 240});
    Image full(512, 32, {0, 0, 0, 0});
    for (int y = 9; y < 23; ++y)
        for (int x = 13; x < 384; ++x)
        {
            // The shine peaks at row 13 with t = 1 and falls to 0.6 at row 9 and 0.1 at row 22.
            // Red thus runs between 151 and 250, so no channel overflows its byte.
            float t = 1.0f - std::fabs(float(y - 13) / 10.0f);
            full.At(x, y) = Rgba{uint8_t(140 + 110 * t), uint8_t(24 + 60 * t), uint8_t(20 + 20 * t), 255};
        }
    Image front(512, 32, {0, 0, 0, 0});
    RectOutline(front, 8, 6, 390, 26, 3, {60, 40, 24, 255});
    RectOutline(front, 9, 7, 389, 25, 1, {180, 140, 80, 255});

    Image foot(32, 48, {0, 0, 0, 0});
    const Rgba blood{120, 10, 12, 220};
    FillEllipse(foot, 16, 28, 9, 13, blood);
    FillEllipse(foot, 16, 40, 7, 6, blood);
    // Five toes, 4.2 pixels apart. The first is the big one, and the second and third sit 2 pixels
    // higher to give the row its curve.
    for (int k = 0; k < 5; ++k)
        FillCircle(foot, 8.0f + k * 4.2f, 11.0f - (k == 1 || k == 2 ? 2.0f : 0.0f), k == 0 ? 3.2f : 2.4f, blood);
    Image foot2(32, 48, {0, 0, 0, 0});
    // The other foot is a mirror image: column 0 takes column 31. It is copied from the finished
    // print, so any change to the first foot carries over.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 32; ++x)
            foot2.At(x, y) = foot.At(31 - x, y);

    Image text(256, 48, {0, 0, 0, 0});
    ShadowText(text, "Loading...", 6, 34, 30, {236, 224, 200, 255});

    // The opaque back is written with 24 bits and the layers with see-through parts with 32, which
    // keeps their alpha. The chain stops at the first failed write and leaves the files already
    // written in place.
    return WriteTga(OutPath(root, kUi + "L_TEX_Back.tga"), back, 24, true) &&
           WriteTga(OutPath(root, kUi + "L_TEX_Loading.tga"), word, 32, true) &&
           WriteTga(OutPath(root, kUi + "L_TEX_BarEmpty.tga"), empty, 32, true) &&
           WriteTga(OutPath(root, kUi + "L_TEX_BarFull.tga"), full, 32, true) &&
           WriteTga(OutPath(root, kUi + "L_TEX_BarFront.tga"), front, 32, true) &&
           WriteTga(OutPath(root, kUi + "L_TEX_Foot.tga"), foot, 32, true) &&
           WriteTga(OutPath(root, kUi + "L_TEX_Foot2.tga"), foot2, 32, true) &&
           WriteTga(OutPath(root, kUi + "L_TEX_LoadingText.tga"), text, 32, true);
}

// The level loading pictures (full screen) and the level-select pictures (512 by 256).
bool MakeRoomPictures(const std::string& root)
{
    for (int level = 1; level <= 5; ++level)
    {
        Image big(1024, 768);
        PaintRoom(level, big);
        // The vignette comes before the name, so the lettering keeps its full brightness.
        Vignette(big, 0.9f);
        const std::string name = kRoomNames[level - 1];
        // The name sits at the top: the loading menu's cards and controls cover the lower third.
        ShadowText(big, name, (1024 - big.MeasureText(name, 64)) / 2, 84, 64, {236, 224, 200, 255});
        if (!WriteTga(OutPath(root, kUi + "L_TEX_Level" + std::to_string(level) + ".tga"), big, 24, true))
            return false;

        // The room is painted again, not scaled down, so shapes given in fractions fit the wider
        // 2:1 format.
        Image small(512, 256);
        PaintRoom(level, small);
        Vignette(small, 0.7f);
        // The dark strip sits under the caption, whose baseline is at row 242, and keeps it
        // readable over any room. The frame comes last so that it runs over the strip too.
        RoundedRect(small, 0, 204, 512, 256, 0, {0, 0, 0, 160});
        std::string caption = std::to_string(level) + ": " + name;
        ShadowText(small, caption, (512 - small.MeasureText(caption, 30)) / 2, 242, 30, {236, 224, 200, 255});
        RectOutline(small, 0, 0, 512, 256, 4, {120, 90, 56, 255});
        if (!WriteTga(OutPath(root, kUi + "M_TEX_Level" + std::to_string(level) + "LevelSelect.tga"), small, 24, true))
            return false;
    }
    return true;
}

// ---- The loading menu's information cards (256 by 256) -------------------------------------------
struct Card
{
    const char* file;
    const char* title;
    const char* line1;
    const char* line2;
    int figure;  // an enemy kind, or -1 for a floor card
    // Enemy cards use this as well: their room is painted the same way, then darkened behind the
    // figure.
    int room;    // the room painted behind a floor card
};

// Enemy cards pair figure k with room k + 1, and floor cards go through rooms 1 to 5. Text lines
// aren't wrapped, so each has to fit the 256 pixel width.
const Card kCards[] = {
    {"M_TEX_InfoZombie.tga", "ZOMBIE", "Slow, but never alone.", "Aim for the head.", 0, 1},
    {"M_TEX_InfoGhoul.tga", "GHOUL", "Leaps at you from afar.", "Its bite slows you down.", 1, 2},
    {"M_TEX_InfoAbom.tga", "ABOMINATION", "Charges, lights its fuse.", "Kill it before it blows.", 2, 3},
    {"M_TEX_InfoSkele.tga", "SKELETON", "Keeps its distance.", "Dodge the thrown bones.", 3, 4},
    {"M_TEX_InfoNecro.tga", "THE SURGEON", "Raises the fallen.", "Enraged at half health.", 4, 5},
    {"M_TEX_InfoSand.tga", "SAND", "Slows whatever walks", "through it.", -1, 1},
    {"M_TEX_InfoIce.tga", "ICE", "Hard to stop,", "hard to turn.", -1, 2},
    {"M_TEX_InfoFire.tga", "FIRE AND BELTS", "Fire burns the living", "and belts carry them.", -1, 3},
    {"M_TEX_InfoTest.tga", "TEST FLOOR", "The tiles change", "every few seconds.", -1, 4},
    {"M_TEX_InfoHall.tga", "THE HALL", "No tricks in the floor.", "Everything comes at once.", -1, 5},
};

bool MakeInfoCards(const std::string& root)
{
    for (const Card& card : kCards)
    {
        Image img(256, 256);
        // The room gets its own 176 row picture because PaintRoom fills whatever it is given.
        // Painted straight onto the card, its floor would end up under the text.
        Image scene(256, 176);
        PaintRoom(card.room, scene);
        for (int y = 0; y < scene.height; ++y)
            for (int x = 0; x < 256; ++x)
                img.At(x, y) = scene.At(x, y);
        if (card.figure >= 0)
        {
            // Only the room is dimmed. The enemy is drawn afterwards and so stands out at full
            // brightness.
            for (int y = 0; y < 176; ++y)
                for (int x = 0; x < 256; ++x)
                    img.Blend(x, y, {0, 0, 0, 255}, 0.35f);
            // The enemy as the game shows it: its own model and texture.
            DrawEnemyModel(img, card.figure, 128, 166, 150);
        }
        img.FillRect(0, 176, 256, 256, {22, 16, 18, 255});
        img.DrawText(card.title, (256 - img.MeasureText(card.title, 22)) / 2, 202, 22, {210, 40, 36, 255});
        // The final false must be the same for measuring and drawing, or the line would be centred
        // by the wrong width.
        img.DrawText(card.line1, (256 - img.MeasureText(card.line1, 15, false)) / 2, 224, 15, {230, 220, 200, 255},
                     false);
        img.DrawText(card.line2, (256 - img.MeasureText(card.line2, 15, false)) / 2, 244, 15, {230, 220, 200, 255},
                     false);
        RectOutline(img, 0, 0, 256, 256, 4, {120, 90, 56, 255});
        if (!WriteTga(OutPath(root, kUi + card.file), img, 24, true))
            return false;
    }
    return true;
}

// ---- Credits: the banner and the snapshots from the making of the game ---------------------------
struct Snapshot
{
    const char* file;
    const char* caption;
    int room;
    int figures[3]; // enemy kinds standing in the picture, -1 for none
};

// The row order only decides the order of writing. Each picture depends on its own row alone.
const Snapshot kSnapshots[] = {
    {"Jan19.tga", "Jan 19: the first room", 1, {-1, -1, -1}},
    {"Jan24.tga", "Jan 24: zombies walk", 1, {0, 0, -1}},
    {"Jan25.tga", "Jan 25: ice that slides", 2, {-1, -1, -1}},
    {"Jan26.tga", "Jan 26: the ghoul leaps", 2, {1, -1, -1}},
    {"Feb2.tga", "Feb 2: the furnace is lit", 3, {-1, -1, -1}},
    {"Feb5.tga", "Feb 5: bones fly", 4, {3, -1, -1}},
    {"Feb3.tga", "Feb 3: belts that carry", 3, {0, -1, -1}},
    {"Feb7.tga", "Feb 7: the test chamber", 4, {-1, -1, -1}},
    {"Feb8.tga", "Feb 8: boom", 3, {2, -1, -1}},
    {"Mar21.tga", "Mar 21: the hall is set", 5, {-1, -1, -1}},
    {"Apr7.tga", "Apr 7: the Surgeon operates", 5, {4, 0, -1}},
    {"Apr9.tga", "Apr 9: playtest night", 1, {0, 1, 3}},
    {"Apr10.tga", "Apr 10: survive the night", 5, {2, 4, 3}},
};

bool MakeCredits(const std::string& root)
{
    for (const Snapshot& shot : kSnapshots)
    {
        // A print with a white border, slightly warm, its caption written underneath.
        Image img(512, 512, {236, 232, 220, 255});
        Image scene(472, 400);
        PaintRoom(shot.room, scene);
        // The figures are counted before any is placed, because the spacing depends on the total.
        int count = 0;
        for (int f : shot.figures)
            count += f >= 0;
        for (int i = 0, placed = 0; i < 3; ++i)
            if (shot.figures[i] >= 0)
            {
                // The width is split into count + 1 equal parts: one figure gets 236, two get
                // about 157 and 315, three get 118, 236 and 354. Using placed instead of i means a
                // -1 leaves no hole. The 20 taken off below offsets shapes that reach right, such
                // as the zombie's arms.
                float x = 472.0f * (placed + 1) / (count + 1);
                DrawFigure(scene, Figure(shot.figures[i]), x - 20, 360, 220);
                ++placed;
            }
        Vignette(scene, 0.8f);
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 472; ++x)
            {
                const Rgba& p = scene.At(x, y);
                // Red is capped because 250 + 14 would wrap to 8 in a byte. Blue only shrinks and
                // needs no cap. The 20 pixel offset leaves equal borders at the sides and 92 rows
                // below for the caption.
                img.At(20 + x, 20 + y) = Rgba{uint8_t(std::min(255, p.r + 14)), p.g, uint8_t(p.b * 0.9f), 255};
            }
        img.DrawText(shot.caption, 28, 466, 26, {40, 36, 60, 255}, false);
        if (!WriteTga(OutPath(root, kCredits + shot.file), img, 24, true))
            return false;
    }
    Image banner(1024, 96);
    Band(banner, 0.0f, 1.0f, {30, 20, 24, 255}, {8, 6, 8, 255}, 0.3f, 61);
    banner.FillRect(0, 0, 1024, 4, {120, 90, 56, 255});
    for (int k = 0; k < 12; ++k)
    {
        // Stones stand 84 apart with up to 30 pixels of shift for noise from 0 to 1. Being 22
        // wide, they keep at least 32 pixels between them, and the last ends by 1006, inside the
        // 1024.
        int gx = 30 + k * 84 + int(ValueNoise(k * 1.7f, 3, 4) * 30);
        RoundedRect(banner, gx, 30, gx + 22, 70, 9, {50, 48, 56, 255});
    }
    ShadowText(banner, "HOLLOW KEEP", 380, 64, 40, {190, 24, 26, 255});
    return WriteTga(OutPath(root, kCredits + "C_TEX_CreditsBottom.tga"), banner, 24, true);
}

bool MakeScreens(const std::string& root)
{
    // The four steps share no pictures, so their order is free, but a failure in one skips those
    // after it.
    return MakeLoadingScreen(root) && MakeRoomPictures(root) && MakeInfoCards(root) && MakeCredits(root);
}

} // namespace

// MakeScreens sits in the unnamed namespace, so other source files can't call it by name. This
// line is what offers it to the rest of the tool, as "screens".
HK_CONTENT_GENERATOR("screens", MakeScreens);

} // namespace content

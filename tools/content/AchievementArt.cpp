// The achievement pictures: 65 icons (64 by 64, each its own colour family, pictogram and label,
// so every one reads apart at half size in a pop-up), the pop-up's background panel and the header
// bar the pop-ups slide in under.
#include "Content.h"

#include <algorithm>
#include <cmath>

namespace content
{
namespace
{
// Draws a fixed set of UI pictures in memory and writes each one out as a TGA file under the given
// root. The table of icon designs drives the first part: for every row a shaded panel goes down
// first, then a pictogram, then a shadowed label and, for some rows, a corner badge, so each layer
// covers the one before. The pop-up panel and header bar follow, built on the same panel routine
// with fixed coordinates. Every step reports failure as false, and the first failure ends the run.
enum class Motif
{
    Keep,      // a room of the keep
    Skull,     // an enemy kind
    Crosshair, // kills with a weapon
    Clock,     // time with a weapon
    Star,      // a multiplier
    Coin,      // points
    Tile,      // a floor kind
    Medal,     // everything else
};

// Holds pointers to string literals, so a row owns nothing and the table needs no clean-up.
struct IconSpec
{
    // File name only; MakeIcon puts the icon folder in front. It must be unique, since two rows
    // with one name would write to the same path.
    const char* file;
    const char* label;
    Motif motif;
    // The panel's base colour, not the pictogram's: MakeIcon derives the lit top, the dark bottom
    // and the border from it.
    Rgba colour;
    bool perfect; // a green cross in the corner: done without taking damage
};

// Base colours shared by several rows. The panel's top is 1.25 times the base, so a channel above
// 204 would clip at 255 and shift the hue; the highest one used in the table is 200, which gives
// 250.
constexpr Rgba kBlood{150, 28, 30, 255};
constexpr Rgba kSteel{60, 96, 150, 255};
constexpr Rgba kBrass{150, 116, 40, 255};
constexpr Rgba kGold{196, 150, 30, 255};
constexpr Rgba kGreen{40, 130, 70, 255};
constexpr Rgba kPurple{110, 50, 140, 255};
constexpr Rgba kTeal{30, 120, 130, 255};

// One row makes one icon, and the order only sets the order of writing. Neither label nor colour
// is unique alone: "ICE" serves a room and a floor, and the weapon kills all share kBlood and
// differ by label.
const IconSpec kIcons[] = {
    {"E_TEX_Courtyard.tga", "YARD", Motif::Keep, {70, 120, 60, 255}, false},
    {"E_TEX_Freezer.tga", "ICE", Motif::Keep, {70, 130, 170, 255}, false},
    {"E_TEX_Furnace.tga", "FIRE", Motif::Keep, {170, 70, 30, 255}, false},
    {"E_TEX_Testing.tga", "LAB", Motif::Keep, {110, 110, 40, 255}, false},
    {"E_TEX_Conference.tga", "HALL", Motif::Keep, {120, 80, 60, 255}, false},
    {"E_TEX_GameComplete.tga", "KEEP", Motif::Keep, kGold, false},
    {"E_TEX_CourtyardPlus.tga", "YARD", Motif::Keep, {70, 120, 60, 255}, true},
    {"E_TEX_FreezerPlus.tga", "ICE", Motif::Keep, {70, 130, 170, 255}, true},
    {"E_TEX_FurnacePlus.tga", "FIRE", Motif::Keep, {170, 70, 30, 255}, true},
    {"E_TEX_TestingPlus.tga", "LAB", Motif::Keep, {110, 110, 40, 255}, true},
    {"E_TEX_ConferencePlus.tga", "HALL", Motif::Keep, {120, 80, 60, 255}, true},
    {"E_TEX_GameCompletePlus.tga", "KEEP", Motif::Keep, kGold, true},
    {"E_TEX_ZombieKills.tga", "ZOMB", Motif::Skull, {80, 120, 60, 255}, false},
    {"E_TEX_GhoulKills.tga", "GHOUL", Motif::Skull, {100, 80, 120, 255}, false},
    {"E_TEX_AbominationKills.tga", "ABOM", Motif::Skull, {140, 60, 70, 255}, false},
    {"E_TEX_SkeletonKills.tga", "BONE", Motif::Skull, {150, 140, 110, 255}, false},
    {"E_TEX_SurgeonKills.tga", "SURG", Motif::Skull, {60, 110, 120, 255}, false},
    {"E_TEX_PistolKills.tga", "PIST", Motif::Crosshair, kBlood, false},
    {"E_TEX_ShotgunKills.tga", "SHOT", Motif::Crosshair, kBlood, false},
    {"E_TEX_RocketKills.tga", "RKT", Motif::Crosshair, kBlood, false},
    {"E_TEX_KnifeKills.tga", "KNIFE", Motif::Crosshair, kBlood, false},
    {"E_TEX_SwordKills.tga", "SWORD", Motif::Crosshair, kBlood, false},
    {"E_TEX_BatKills.tga", "BAT", Motif::Crosshair, kBlood, false},
    {"E_TEX_SpikeKills.tga", "SPIKE", Motif::Crosshair, kBlood, false},
    {"E_TEX_ExplosiveKills.tga", "BOOM", Motif::Crosshair, kBlood, false},
    {"E_TEX_PistolUsed.tga", "PIST", Motif::Clock, kSteel, false},
    {"E_TEX_ShotgunUsed.tga", "SHOT", Motif::Clock, kSteel, false},
    {"E_TEX_RocketUsed.tga", "RKT", Motif::Clock, kSteel, false},
    {"E_TEX_KnifeUsed.tga", "KNIFE", Motif::Clock, kSteel, false},
    {"E_TEX_SwordUsed.tga", "SWORD", Motif::Clock, kSteel, false},
    {"E_TEX_BatUsed.tga", "BAT", Motif::Clock, kSteel, false},
    {"E_TEX_SpikeUsed.tga", "SPIKE", Motif::Clock, kTeal, false},
    {"E_TEX_StasisUsed.tga", "STASIS", Motif::Clock, kTeal, false},
    {"E_TEX_ExplosiveUsed.tga", "MINE", Motif::Clock, kTeal, false},
    {"E_TEX_BunnyHop.tga", "HOP", Motif::Medal, kGreen, false},
    {"E_TEX_3xMult.tga", "3x", Motif::Star, {150, 90, 30, 255}, false},
    {"E_TEX_4xMult.tga", "4x", Motif::Star, {160, 70, 40, 255}, false},
    {"E_TEX_5xMult.tga", "5x", Motif::Star, {170, 50, 50, 255}, false},
    {"E_TEX_6xMult.tga", "6x", Motif::Star, {160, 40, 90, 255}, false},
    {"E_TEX_7xMult.tga", "7x", Motif::Star, {130, 30, 130, 255}, false},
    {"E_TEX_100000.tga", "100K", Motif::Coin, kBrass, false},
    {"E_TEX_200000.tga", "200K", Motif::Coin, kBrass, false},
    {"E_TEX_300000.tga", "300K", Motif::Coin, kBrass, false},
    {"E_TEX_400000.tga", "400K", Motif::Coin, kBrass, false},
    {"E_TEX_500000.tga", "500K", Motif::Coin, kGold, false},
    {"E_TEX_Undecided.tga", "?", Motif::Medal, kPurple, false},
    {"E_TEX_OnIce.tga", "ICE", Motif::Tile, {90, 150, 200, 255}, false},
    {"E_TEX_OnFire.tga", "FIRE", Motif::Tile, {200, 80, 20, 255}, false},
    {"E_TEX_OnSand.tga", "SAND", Motif::Tile, {190, 160, 90, 255}, false},
    {"E_TEX_OnConveyor.tga", "BELT", Motif::Tile, {100, 100, 100, 255}, false},
    {"E_TEX_Lifesaver.tga", "+HP", Motif::Medal, {180, 40, 50, 255}, false},
    {"E_TEX_HealthOrbs.tga", "ORBS", Motif::Medal, {200, 60, 80, 255}, false},
    {"E_TEX_AbomExplosion.tga", "GUTS", Motif::Medal, {110, 120, 40, 255}, false},
    {"E_TEX_Efficient.tga", "5 IN 1", Motif::Medal, {60, 90, 160, 255}, false},
    {"E_TEX_DodgeBone.tga", "DODGE", Motif::Medal, {140, 130, 100, 255}, false},
    {"E_TEX_GhoulDown.tga", "LEAP", Motif::Medal, {100, 80, 120, 255}, false},
    {"E_TEX_GhoulBat.tga", "HOME", Motif::Medal, {120, 90, 50, 255}, false},
    {"E_TEX_AntiSurgeon.tga", "FLAT", Motif::Medal, {60, 110, 120, 255}, false},
    {"E_TEX_FullyUpgraded.tga", "MAX", Motif::Medal, kSteel, false},
    {"E_TEX_CompleteArsenal.tga", "ARMS", Motif::Medal, {80, 80, 90, 255}, false},
    {"E_TEX_FullCharacter.tga", "IRON", Motif::Medal, {120, 120, 130, 255}, false},
    {"E_TEX_ChainReaction.tga", "CHAIN", Motif::Medal, {200, 110, 20, 255}, false},
    {"E_TEX_Butcher.tga", "125", Motif::Medal, {130, 20, 20, 255}, false},
    {"E_TEX_AbominationDominator.tga", "100", Motif::Medal, {140, 60, 70, 255}, false},
    {"E_TEX_Survivalist.tga", "200", Motif::Medal, {60, 100, 60, 255}, false},
};

// The pictograms and the corner badge use literal coordinates laid out for 64, so changing this
// alone would move the centre line and the label but not those shapes.
constexpr int kIconSize = 64;

// Scales the colour channels and leaves alpha as it was. The clamp comes before the cast because
// converting a float outside the byte's range is undefined; fractions are cut off, so kGold at
// 1.25 becomes 245, 187, 37.
Rgba Shade(Rgba c, float f)
{
    auto ch = [f](uint8_t v) { return uint8_t(std::clamp(v * f, 0.0f, 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

// A rounded square with a lit top edge, transparent outside.
void RoundedPanel(Image& img, int x0, int y0, int x1, int y1, float radius, Rgba top, Rgba bottom,
                  Rgba border, int borderWidth)
{
    // The far edges x1 and y1 are exclusive. The panel must be at least twice the radius in both
    // directions, or the clamps below would get a lower bound above the upper one.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            float px = x + 0.5f, py = y + 0.5f;
            // The nearest point of the rectangle shrunk by the radius. Inside that rectangle the
            // distance d is 0; towards a corner it becomes the distance from the corner's arc
            // centre.
            float cx = std::clamp(px, x0 + radius, x1 - radius);
            float cy = std::clamp(py, y0 + radius, y1 - radius);
            float d = std::hypot(px - cx, py - cy);
            // Gives a one-pixel soft rim on the corners and full cover on straight sides: with
            // radius 9 an edge pixel has d = 8.5 and cover 1, while the extreme corner pixel has d
            // of about 12 and is skipped.
            float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (cover <= 0.0f)
                continue;
            float edge = std::min({px - x0, x1 - px, py - y0, y1 - py});
            // The first test makes the straight border, the second carries it round the corners,
            // where the distance to the straight sides alone would leave the arc too thin.
            bool inBorder = edge < borderWidth || d > radius - borderWidth;
            // Runs from 0 on the top row to 1 on the bottom row; the max keeps a one-row panel
            // from dividing by zero.
            float t = float(y - y0) / float(std::max(1, y1 - y0 - 1));
            Rgba fill{uint8_t(top.r + (bottom.r - top.r) * t), uint8_t(top.g + (bottom.g - top.g) * t),
                      uint8_t(top.b + (bottom.b - top.b) * t), uint8_t(top.a + (bottom.a - top.a) * t)};
            img.Blend(x, y, inBorder ? border : fill, cover);
        }
}

void Line(Image& img, float x0, float y0, float x1, float y1, float width, Rgba c)
{
    float length = std::hypot(x1 - x0, y1 - y0);
    // Discs are stamped about half a pixel apart so they merge into a stroke with round ends
    // reaching width / 2 past each end point. The minimum of 1 lets a zero-length line draw a dot
    // instead of dividing by zero.
    int steps = std::max(1, int(length * 2));
    for (int i = 0; i <= steps; ++i)
    {
        float t = float(i) / steps;
        img.FillCircle(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c);
    }
}

// Keeps each pictogram in roughly the top 38 rows, leaving the rest for the label. Later shapes
// cut into earlier ones, so the order within a case matters. There is no default: a new Motif
// without a case would leave the panel blank.
void DrawMotif(Image& img, Motif motif, Rgba ink)
{
    const float c = kIconSize / 2.0f;
    switch (motif)
    {
    case Motif::Keep:
        img.FillRect(14, 14, 50, 34, ink);
        // Five battlements start at x 14, 22, 30, 38 and 46, each 5 wide with a gap of 3, and
        // overlap the wall's top row so no seam shows.
        for (int x = 14; x < 50; x += 8)
            img.FillRect(x, 9, x + 5, 15, ink);
        img.FillRect(28, 24, 36, 34, Rgba{20, 20, 28, 255});
        break;
    case Motif::Skull:
        img.FillCircle(c, 19, 12, ink);
        img.FillRect(25, 24, 39, 33, ink);
        img.FillCircle(c - 5, 19, 3.5f, Rgba{20, 20, 20, 255});
        img.FillCircle(c + 5, 19, 3.5f, Rgba{20, 20, 20, 255});
        break;
    case Motif::Crosshair:
        // The larger disc must come first; the smaller, dark one then leaves a ring 2 pixels wide,
        // and the cross lines go over both.
        for (float r : {13.0f, 11.0f})
            img.FillCircle(c, 21, r, r > 12 ? ink : Rgba{0, 0, 0, 90});
        Line(img, c, 5, c, 37, 2.5f, ink);
        Line(img, c - 16, 21, c + 16, 21, 2.5f, ink);
        break;
    case Motif::Clock:
        img.FillCircle(c, 21, 13, ink);
        img.FillCircle(c, 21, 10.5f, Rgba{30, 30, 40, 255});
        Line(img, c, 21, c, 13, 2.5f, ink);
        Line(img, c, 21, c + 6, 24, 2.5f, ink);
        break;
    case Motif::Star:
        for (int i = 0; i < 5; ++i)
        {
            // Starts at minus a quarter turn, which points up because y grows downwards, and steps
            // by 72 degrees, a fifth of a turn, for each thick ray.
            float a = -1.5708f + i * 1.2566f;
            Line(img, c, 21, c + std::cos(a) * 15, 21 + std::sin(a) * 15, 6.0f, ink);
        }
        break;
    case Motif::Coin:
        img.FillCircle(c, 21, 14, Shade(ink, 0.8f));
        img.FillCircle(c, 21, 11, ink);
        break;
    case Motif::Tile:
        // Tiles are 12 wide on a 14-pixel step, leaving gaps of 2; the columns span x 12 to 52,
        // centred on 32. An odd row plus column takes the full ink, giving a checkerboard.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                img.FillRect(12 + col * 14, 8 + row * 14, 24 + col * 14, 20 + row * 14,
                             (row + col) % 2 ? ink : Shade(ink, 0.7f));
        break;
    case Motif::Medal:
        Line(img, c - 8, 4, c, 18, 5.0f, Rgba{170, 30, 40, 255});
        Line(img, c + 8, 4, c, 18, 5.0f, Rgba{40, 60, 170, 255});
        // Drawn after the ribbons so that the disc, whose top is at y 13, hides the point at y 18
        // where they meet.
        img.FillCircle(c, 24, 11, ink);
        img.FillCircle(c, 24, 8, Shade(ink, 0.8f));
        break;
    }
}

bool MakeIcon(const std::string& root, const IconSpec& design)
{
    Image img(kIconSize, kIconSize, Rgba{0, 0, 0, 0});
    RoundedPanel(img, 1, 1, kIconSize - 1, kIconSize - 1, 9.0f, Shade(design.colour, 1.25f),
                 Shade(design.colour, 0.55f), Shade(design.colour, 0.35f), 3);
    DrawMotif(img, design.motif, Rgba{236, 228, 206, 235});

    // The label in the lower half, as large as fits.
    const std::string label = design.label;
    // Shrinks until the text is at most 54 pixels wide, 5 clear on each side. At size 10 the loop
    // stops whatever the width, so a much longer label could still run over the border.
    int size = 22;
    while (size > 10 && img.MeasureText(label, size) > kIconSize - 10)
        --size;
    int x = (kIconSize - img.MeasureText(label, size)) / 2;
    int baseline = kIconSize - 8;
    // The shadow, one pixel right and down, has to be drawn before the light text. If either call
    // fails, no file is written for this icon.
    if (!img.DrawText(label, x + 1, baseline + 1, size, Rgba{0, 0, 0, 220}) ||
        !img.DrawText(label, x, baseline, size, Rgba{255, 250, 235, 255}))
        return false;

    if (design.perfect)
    {
        // The disc is centred on (52, 12), as are both 14 by 4 bars of the cross. It goes on after
        // the pictogram, which can reach into this corner.
        img.FillCircle(52, 12, 9, Rgba{20, 20, 20, 255});
        img.FillRect(50, 5, 54, 19, Rgba{80, 230, 110, 255});
        img.FillRect(45, 10, 59, 14, Rgba{80, 230, 110, 255});
    }
    return WriteTga(OutPath(root, std::string("Resource\\Texture\\UI\\AchievementIcons\\") + design.file), img,
                    32, true);
}

// The pop-up's panel: 424 by 54 from x 600 to the screen's right edge. The icon sits 112 pixels
// in from the left and 15 up from the bottom; the title is centred 280 pixels in.
bool MakeElement(const std::string& root)
{
    Image img(424, 54, Rgba{0, 0, 0, 0});
    RoundedPanel(img, 0, 0, 424, 54, 8.0f, Rgba{44, 52, 92, 235}, Rgba{24, 28, 52, 235},
                 Rgba{200, 164, 70, 255}, 2);
    // A frame for the icon.
    img.FillRect(108, 3, 148, 43, Rgba{200, 164, 70, 255});
    img.FillRect(110, 5, 146, 41, Rgba{14, 16, 30, 255});
    // A small trophy on the left.
    img.FillRect(40, 14, 72, 18, Rgba{220, 180, 70, 255});
    img.FillCircle(56, 24, 12, Rgba{220, 180, 70, 255});
    img.FillRect(53, 32, 59, 42, Rgba{220, 180, 70, 255});
    img.FillRect(46, 42, 66, 46, Rgba{220, 180, 70, 255});
    return WriteTga(OutPath(root, "Resource\\Texture\\UI\\H_TEX_AchievementElement.tga"), img, 32, true);
}

// The bar above the pop-ups: 424 by 60, drawn at x 600 with its bottom edge at y 675 when shown.
bool MakeHeader(const std::string& root)
{
    Image img(424, 60, Rgba{0, 0, 0, 0});
    RoundedPanel(img, 0, 0, 424, 60, 10.0f, Rgba{168, 30, 32, 245}, Rgba{96, 14, 18, 245},
                 Rgba{230, 190, 80, 255}, 3);
    const std::string text = "ACHIEVEMENT UNLOCKED";
    // A fixed size with no fitting loop, unlike the icon labels: a longer text would need its
    // width checked against the 424-pixel bar.
    int size = 24;
    int x = (img.width - img.MeasureText(text, size)) / 2;
    // The chain stops at the first failure, so the file is written only once both the shadow and
    // the text over it have been drawn.
    return img.DrawText(text, x + 2, 40 + 2, size, Rgba{0, 0, 0, 200}) &&
           img.DrawText(text, x, 40, size, Rgba{250, 214, 110, 255}) &&
           WriteTga(OutPath(root, "Resource\\Texture\\UI\\H_TEX_AchievementHeader.tga"), img, 32, true);
}

bool MakeAchievementArt(const std::string& root)
{
    // Files written before a failure stay on disk, so a false result can leave a partial set
    // behind.
    for (const IconSpec& design : kIcons)
        if (!MakeIcon(root, design))
            return false;
    return MakeElement(root) && MakeHeader(root);
}

} // namespace

// MakeAchievementArt is local to this source file, so its generator entry has to be made here.
HK_CONTENT_GENERATOR("achievement art", MakeAchievementArt);

} // namespace content

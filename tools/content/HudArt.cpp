// The in-game HUD and a few menu pieces: the health bar with its multiplier ring and score plate,
// the weapon carousels' plates and their nine weapon icons, the crosshair, a bar fill and step mark,
// and the black of fades. Every HUD picture is laid out so the screen positions the HUD code draws
// them at line up (ring centre, fill strip, score digits).
#include "Content.h"
#include "PaintKit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content
{
namespace
{
const std::string kUi = "Resource\\Texture\\UI\\";

bool Save(const std::string& root, const std::string& name, const Image& img)
{
    return WriteTga(OutPath(root, kUi + name), img, 32, true);
}

// ---- Health bar: drawn at (10, 10); picture 330 by 110, top row first. ---------------------------
// In picture pixels (top-down): the multiplier ring centres on (54, 64) (the screen's (64, 56));
// the health fill runs from x 78 to x 310; the score digits sit at the screen's y 33 (row 87).
constexpr int kBarW = 330, kBarH = 110;
constexpr float kRingX = 54.0f, kRingY = 64.0f;
// The radial wipe the HUD draws under the ring has radii 43.4 by 32.1 at the HUD's scale.
constexpr float kWipeRx = 43.4f, kWipeRy = 32.1f;

bool MakeHealthBar(const std::string& root)
{
    Image back(kBarW, kBarH, {0, 0, 0, 0});
    RoundedRect(back, 64, 26, 318, 60, 8, {20, 12, 14, 220});
    RoundedRect(back, 96, 64, 266, 102, 8, {16, 14, 20, 210});
    FillEllipse(back, kRingX, kRingY, kWipeRx + 4, kWipeRy + 4, {12, 10, 14, 235});

    Image fill(kBarW, kBarH, {0, 0, 0, 0});
    for (int y = 31; y < 56; ++y)
        for (int x = 78; x < 310; ++x)
        {
            float t = float(y - 31) / 25.0f;
            float shine = 1.0f - std::fabs(t - 0.3f) * 1.4f;
            float n = FractalNoise(x / 9.0f, y / 5.0f, 2, 41) * 0.25f;
            fill.At(x, y) = Rgba{uint8_t(std::clamp(150 + 100 * shine + 40 * n, 0.0f, 255.0f)),
                                 uint8_t(std::clamp(20 + 40 * shine, 0.0f, 255.0f)), uint8_t(24 + 20 * shine), 255};
        }

    Image front(kBarW, kBarH, {0, 0, 0, 0});
    const Rgba bronze{168, 128, 70, 255}, dark{50, 34, 20, 255};
    RectOutline(front, 74, 27, 314, 59, 3, dark);
    RectOutline(front, 75, 28, 313, 58, 1, bronze);
    front.DrawText("HEALTH", 236, 51, 13, {255, 235, 210, 170});
    RectOutline(front, 98, 66, 264, 100, 2, dark);
    RectOutline(front, 99, 67, 263, 99, 1, bronze);
    front.DrawText("SCORE", 104, 89, 11, {230, 210, 180, 200});

    Image multBack(kBarW, kBarH, {0, 0, 0, 0});
    FillEllipse(multBack, kRingX, kRingY, kWipeRx + 2, kWipeRy + 2, {40, 14, 12, 255});
    FillEllipse(multBack, kRingX, kRingY, kWipeRx - 2, kWipeRy - 2, {70, 20, 16, 255});

    // The ring shows the wipe between an outer bezel and a medallion that hides its centre.
    Image multFront(kBarW, kBarH, {0, 0, 0, 0});
    EllipseRing(multFront, kRingX, kRingY, kWipeRx, kWipeRy, 5, dark);
    EllipseRing(multFront, kRingX, kRingY, kWipeRx + 1, kWipeRy + 1, 2, bronze);
    FillEllipse(multFront, kRingX, kRingY, 30, 22, dark);
    FillEllipse(multFront, kRingX, kRingY, 28, 20, {26, 18, 14, 255});
    EllipseRing(multFront, kRingX, kRingY, 29, 21, 1.5f, bronze);

    bool ok = Save(root, "H_TEX_HealthBarBack.tga", back) && Save(root, "H_TEX_HealthBar.tga", fill) &&
              Save(root, "H_TEX_HealthBarFront.tga", front) && Save(root, "H_TEX_MultBack.tga", multBack) &&
              Save(root, "H_TEX_MultFront.tga", multFront);
    for (int k = 1; k <= 10 && ok; ++k)
    {
        Image number(kBarW, kBarH, {0, 0, 0, 0});
        std::string text = "x" + std::to_string(k);
        int size = k < 10 ? 24 : 20;
        int w = number.MeasureText(text, size);
        // Warmer and brighter as the multiplier climbs.
        float heat = float(k - 1) / 9.0f;
        Rgba colour{255, uint8_t(240 - 150 * heat), uint8_t(200 - 180 * heat), 255};
        number.DrawText(text, int(kRingX) - w / 2 + 1, int(kRingY) + size / 2 - 1, size, {0, 0, 0, 200});
        number.DrawText(text, int(kRingX) - w / 2, int(kRingY) + size / 2 - 2, size, colour);
        ok = Save(root, "H_TEX_" + std::to_string(k) + "Mult.tga", number);
    }
    return ok;
}

// ---- Weapon carousels: a 128-pixel plate centred on the bar; the gauge ring centres on (52, 57)
// of the plate (top-down), where the current weapon is drawn; the next one sits small at (92, 96).
bool MakeWeaponPlates(const std::string& root)
{
    Image back(128, 128, {0, 0, 0, 0});
    FillEllipse(back, 52, 57, kWipeRx + 4, kWipeRy + 4, {14, 12, 16, 225});
    FillCircle(back, 92, 96, 19, {14, 12, 16, 225});
    FillEllipse(back, 52, 57, kWipeRx - 1, kWipeRy - 1, {44, 40, 48, 255});

    Image front(128, 128, {0, 0, 0, 0});
    const Rgba bronze{168, 128, 70, 255}, dark{50, 34, 20, 255};
    EllipseRing(front, 52, 57, kWipeRx, kWipeRy, 5, dark);
    EllipseRing(front, 52, 57, kWipeRx + 1, kWipeRy + 1, 2, bronze);
    FillEllipse(front, 52, 57, 31, 23, {24, 20, 26, 255});
    EllipseRing(front, 52, 57, 31, 23, 1.5f, bronze);
    EllipseRing(front, 92, 96, 18, 18, 2, bronze);
    return Save(root, "H_TEX_WeaponBack.tga", back) && Save(root, "H_TEX_WeaponFront.tga", front);
}

// ---- Weapon icons, 128 by 128, light shapes with a dark outline so they read on any plate. -------
struct IconPen
{
    Image img{128, 128, {0, 0, 0, 0}};
    // Shapes are drawn twice: a dark, wider pass for the outline, then the fill.
    template <typename Fn> void Shape(Fn draw, Rgba fill)
    {
        draw(img, 3.0f, Rgba{10, 8, 8, 255});
        draw(img, 0.0f, fill);
    }
};

void Poly(Image& img, std::initializer_list<float> xy, float grow, Rgba c)
{
    std::vector<float> p(xy);
    FillPolygon(img, p, c, grow);
}

bool MakeWeaponIcons(const std::string& root)
{
    const Rgba steel{200, 206, 214, 255}, wood{150, 96, 50, 255}, grip{60, 50, 44, 255};
    const Rgba brass{200, 160, 60, 255}, red{190, 40, 34, 255}, cyan{90, 220, 255, 255};
    bool ok = true;
    auto save = [&](const char* name, IconPen& pen) { ok = ok && Save(root, name, pen.img); };

    IconPen pistol;
    pistol.Shape([](Image& i, float g, Rgba c) { Poly(i, {18, 40, 110, 40, 110, 62, 18, 62}, g, c); }, steel);
    pistol.Shape([](Image& i, float g, Rgba c) { Poly(i, {34, 60, 62, 60, 54, 108, 26, 108}, g, c); }, grip);
    pistol.Shape([](Image& i, float g, Rgba c) { ThickLine(i, 62, 64, 66, 80, 3 + g, c); }, steel);
    save("H_TEX_PistolIcon.tga", pistol);

    IconPen shotgun;
    shotgun.Shape([](Image& i, float g, Rgba c) { Poly(i, {6, 50, 122, 44, 122, 56, 6, 62}, g, c); }, steel);
    shotgun.Shape([](Image& i, float g, Rgba c) { Poly(i, {6, 56, 48, 54, 36, 84, 4, 80}, g, c); }, wood);
    shotgun.Shape([](Image& i, float g, Rgba c) { Poly(i, {66, 58, 100, 56, 100, 66, 66, 68}, g, c); }, wood);
    save("H_TEX_ShotgunIcon.tga", shotgun);

    IconPen rocket;
    rocket.Shape([](Image& i, float g, Rgba c) { Poly(i, {6, 46, 112, 46, 112, 70, 6, 70}, g, c); },
                 Rgba{90, 110, 70, 255});
    rocket.Shape([](Image& i, float g, Rgba c) { Poly(i, {112, 42, 124, 50, 124, 66, 112, 74}, g, c); }, red);
    rocket.Shape([](Image& i, float g, Rgba c) { Poly(i, {44, 70, 58, 70, 54, 98, 40, 98}, g, c); }, grip);
    rocket.Shape([](Image& i, float g, Rgba c) { Poly(i, {70, 70, 80, 70, 80, 86, 70, 86}, g, c); }, grip);
    save("H_TEX_RocketLauncherIcon.tga", rocket);

    IconPen knife;
    knife.Shape([](Image& i, float g, Rgba c) { Poly(i, {20, 108, 70, 58, 80, 68, 30, 118}, g, c); }, grip);
    knife.Shape([](Image& i, float g, Rgba c) { Poly(i, {66, 54, 118, 8, 100, 44, 84, 72}, g, c); }, steel);
    knife.Shape([](Image& i, float g, Rgba c) { ThickLine(i, 60, 50, 88, 78, 4 + g, c); }, brass);
    save("H_TEX_KnifeIcon.tga", knife);

    IconPen bat;
    bat.Shape([](Image& i, float g, Rgba c) { Poly(i, {14, 110, 24, 120, 118, 22, 100, 6}, g, c); }, wood);
    bat.Shape([](Image& i, float g, Rgba c) { ThickLine(i, 12, 112, 30, 94, 6 + g, c); }, grip);
    bat.Shape([](Image& i, float g, Rgba c) { FillCircle(i, 80, 50, 3 + g, c); }, steel);
    bat.Shape([](Image& i, float g, Rgba c) { FillCircle(i, 96, 34, 3 + g, c); }, steel);
    save("H_TEX_BatIcon.tga", bat);

    IconPen sword;
    sword.Shape([](Image& i, float g, Rgba c) { Poly(i, {34, 86, 108, 12, 120, 8, 116, 20, 42, 94}, g, c); },
                steel);
    sword.Shape([](Image& i, float g, Rgba c) { ThickLine(i, 24, 76, 52, 104, 5 + g, c); }, brass);
    sword.Shape([](Image& i, float g, Rgba c) { ThickLine(i, 14, 114, 38, 90, 5 + g, c); }, grip);
    sword.Shape([](Image& i, float g, Rgba c) { FillCircle(i, 12, 116, 5 + g, c); }, brass);
    save("H_TEX_SwordIcon.tga", sword);

    IconPen spike;
    spike.Shape([](Image& i, float g, Rgba c) { Poly(i, {8, 96, 120, 96, 112, 112, 16, 112}, g, c); }, grip);
    for (int k = 0; k < 5; ++k)
    {
        float x = 20 + k * 22.0f;
        spike.Shape([x](Image& i, float g, Rgba c) { Poly(i, {x - 9, 98, x + 9, 98, x, 30}, g, c); }, steel);
    }
    save("H_TEX_SpikeIcon.tga", spike);

    IconPen stasis;
    stasis.Shape([](Image& i, float g, Rgba c) { FillEllipse(i, 64, 84, 46 + g, 18 + g, c); }, grip);
    stasis.Shape([](Image& i, float g, Rgba c) { FillEllipse(i, 64, 74, 30 + g, 18 + g, c); }, steel);
    stasis.Shape([](Image& i, float g, Rgba c) { FillCircle(i, 64, 70, 9 + g, c); }, cyan);
    for (float r : {26.0f, 40.0f, 54.0f})
        EllipseRing(stasis.img, 64, 70, r, r * 0.55f, 2.5f, Rgba{90, 220, 255, 200});
    save("H_TEX_StasisMineIcon.tga", stasis);

    IconPen exmine;
    exmine.Shape([](Image& i, float g, Rgba c) { FillEllipse(i, 64, 86, 48 + g, 18 + g, c); }, grip);
    exmine.Shape([](Image& i, float g, Rgba c) { FillEllipse(i, 64, 74, 34 + g, 22 + g, c); },
                 Rgba{110, 116, 90, 255});
    exmine.Shape([](Image& i, float g, Rgba c) { FillCircle(i, 64, 60, 9 + g, c); }, red);
    for (int k = 0; k < 6; ++k)
    {
        float a = float(k) * 3.14159f / 3.0f;
        float x = 64 + 30 * std::cos(a), y = 74 + 18 * std::sin(a);
        exmine.Shape([x, y](Image& i, float g, Rgba c) { FillCircle(i, x, y, 4 + g, c); }, brass);
    }
    save("H_TEX_ExplosiveMineIcon.tga", exmine);
    return ok;
}

// The crosshair is drawn at (487, 359), so its 50-pixel picture centres on the screen.
bool MakeCrosshair(const std::string& root)
{
    Image img(50, 50, {0, 0, 0, 0});
    for (float grow : {2.0f, 0.0f})
    {
        Rgba c = grow > 0 ? Rgba{0, 0, 0, 200} : Rgba{255, 255, 255, 235};
        ThickLine(img, 25, 4, 25, 17, 1.2f + grow, c);
        ThickLine(img, 25, 33, 25, 46, 1.2f + grow, c);
        ThickLine(img, 4, 25, 17, 25, 1.2f + grow, c);
        ThickLine(img, 33, 25, 46, 25, 1.2f + grow, c);
        FillCircle(img, 25, 25, 1.6f + grow, c);
    }
    return Save(root, "H_TEX_Crosshair.tga", img);
}

// ---- Menu pieces the menu files may name beside the widgets' own (MenuWidgetArt.cpp) ----------
bool MakeMenuPieces(const std::string& root)
{
    // A generic bar fill and the mark between steps. The bar draws a mark's picture 17 pixels left
    // of the step and 11 below the fill's foot, so the 40-pixel picture's line (rows 2 to 27) spans
    // the fill's coloured rows with a pixel to spare.
    Image fill(480, 28, {0, 0, 0, 0});
    for (int y = 2; y < 26; ++y)
        for (int x = 0; x < 480; ++x)
        {
            float t = 1.0f - std::fabs(float(y - 9) / 16.0f);
            fill.At(x, y) = Rgba{uint8_t(120 + 110 * t), uint8_t(20 + 30 * t), uint8_t(18 + 20 * t), 255};
        }
    Image mark(34, 40, {0, 0, 0, 0});
    mark.FillRect(15, 2, 19, 28, {250, 240, 220, 255});
    Image blackout(1024, 768, {0, 0, 0, 255});
    return Save(root, "M_TEX_ProgressFill.tga", fill) && Save(root, "M_TEX_ProgressSegment.tga", mark) &&
           WriteTga(OutPath(root, kUi + "M_TEX_Blackout.tga"), blackout, 24, true);
}

bool MakeHud(const std::string& root)
{
    return MakeHealthBar(root) && MakeWeaponPlates(root) && MakeWeaponIcons(root) && MakeCrosshair(root) &&
           MakeMenuPieces(root);
}

} // namespace

HK_CONTENT_GENERATOR("hud and menu pieces", MakeHud);

} // namespace content

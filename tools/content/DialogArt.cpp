// The pictures of the dialogs: the dimming backdrop, the message box and name-entry panels, the
// buttons, the text field and its cursor, the options and upgrade panels, the upgrade icons and the
// help pages. Dark keep stone framed in blood red with bone-white trim, like the title; every
// picture has alpha so it sits on any menu. Top row first, as the game reads its pictures.
#include "Content.h"
#include "PaintKit.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace content
{
namespace
{
const Rgba kClear{0, 0, 0, 0};
const Rgba kBlood{150, 18, 20, 255};
const Rgba kBloodDark{70, 6, 8, 255};
const Rgba kBone{232, 222, 196, 255};
const Rgba kBoneDim{150, 140, 118, 255};

// Dark stone with a little grain, inside a rounded blood-red frame with a thin bone inner line.
Image Panel(int w, int h, uint32_t seed, float alpha = 0.94f)
{
    Image img(w, h, kClear);
    const float r = std::min(18.0f, std::min(w, h) * 0.25f);
    RoundedRect(img, 0, 0, w - 1, h - 1, r, kBloodDark);
    RoundedRect(img, 2, 2, w - 3, h - 3, r - 2, kBlood);
    Image stone(w, h, kClear);
    RoundedRect(stone, 6, 6, w - 7, h - 7, std::max(2.0f, r - 6), {255, 255, 255, 255});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const float cover = stone.At(x, y).a / 255.0f;
            if (cover <= 0.0f)
                continue;
            const float n = FractalNoise(x / 24.0f, y / 24.0f, 4, seed);
            const float shade = 0.75f + 0.25f * (1.0f - float(y) / float(h));
            const uint8_t v = uint8_t(std::clamp((18.0f + 26.0f * n) * shade, 0.0f, 255.0f));
            img.Blend(x, y, {uint8_t(v + 4), v, uint8_t(v > 2 ? v - 2 : 0), 255}, cover);
        }
    RectOutline(img, 10, 10, w - 11, h - 11, 1, {kBoneDim.r, kBoneDim.g, kBoneDim.b, 160});
    for (Rgba& p : img.pixels)
        p.a = uint8_t(p.a * alpha);
    return img;
}

// A button plaque: a dark bevelled bar with blood-red ends and bone edge lines.
Image Button(int w, int h)
{
    Image img(w, h, kClear);
    RoundedRect(img, 0, 0, w - 1, h - 1, h * 0.45f, kBloodDark);
    RoundedRect(img, 2, 2, w - 3, h - 3, h * 0.4f, {34, 26, 24, 255});
    for (int y = 3; y < h / 2; ++y)
        for (int x = 4; x < w - 4; ++x)
            img.Blend(x, y, {255, 255, 255, 255}, 0.05f * (1.0f - float(y) / (h / 2.0f)));
    ThickLine(img, h * 0.5f, 4.0f, w - h * 0.5f, 4.0f, 0.6f, kBoneDim);
    ThickLine(img, h * 0.5f, h - 5.0f, w - h * 0.5f, h - 5.0f, 0.6f, kBlood);
    FillCircle(img, h * 0.45f, h * 0.5f, 3.0f, kBlood);
    FillCircle(img, w - h * 0.45f, h * 0.5f, 3.0f, kBlood);
    return img;
}

// The screen behind a dialog, darkened most at the edges.
Image Backdrop()
{
    Image img(1024, 768, {0, 0, 0, 150});
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
        {
            const float dx = (x - 512.0f) / 512.0f, dy = (y - 384.0f) / 384.0f;
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy) / 1.2f);
            img.At(x, y) = {uint8_t(12 * (1 - d)), 0, 0, uint8_t(140 + 90 * d)};
        }
    return img;
}

// Behind the help page: lighter than a dialog's, since the help is read over the frozen game and
// the player should still see where they stand.
Image HelpBackdrop()
{
    Image img(1024, 768, {0, 0, 0, 90});
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
        {
            const float dx = (x - 512.0f) / 512.0f, dy = (y - 384.0f) / 384.0f;
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy) / 1.2f);
            img.At(x, y) = {0, 0, 0, uint8_t(80 + 60 * d)};
        }
    return img;
}

// The box a key-binding row shows while it waits for a key: a dark key cap with a bright rim,
// tinted by the menu (gold), so the waiting row stands out from the others.
Image KeyPrompt(int w, int h)
{
    Image img(w, h, kClear);
    RoundedRect(img, 0, 0, w - 1, h - 1, 7.0f, {255, 255, 255, 255});
    RoundedRect(img, 3, 3, w - 4, h - 4, 5.0f, {16, 12, 10, 255});
    return img;
}

// The sunken field the name is typed into.
Image TextField(int w, int h)
{
    Image img(w, h, kClear);
    RoundedRect(img, 0, 0, w - 1, h - 1, 6.0f, kBoneDim);
    RoundedRect(img, 2, 2, w - 3, h - 3, 5.0f, {8, 6, 6, 255});
    for (int x = 4; x < w - 4; ++x)
        img.Blend(x, 3, {0, 0, 0, 255}, 0.8f);
    return img;
}

Image TextCursor()
{
    Image img(4, 24, kBone);
    return img;
}

// The character's icon for the shop, in the style of the weapon icons: a bone-white figure with a
// dark outline, a blood-red heart on its chest.
Image PlayerIcon()
{
    Image img(128, 128, kClear);
    const Rgba outline{20, 10, 10, 255};
    for (int pass = 0; pass < 2; ++pass)
    {
        const Rgba c = pass == 0 ? outline : kBone;
        const float g = pass == 0 ? 3.0f : 0.0f;
        FillCircle(img, 64, 28, 14 + g, c);
        FillPolygon(img, {40, 48, 88, 48, 96, 92, 80, 92, 78, 70, 76, 120, 52, 120, 50, 70, 48, 92, 32, 92}, c, g);
    }
    FillCircle(img, 64, 62, 6, kBlood);
    return img;
}

// The help page: a wide stone panel with a blood-red rule under the title and the F1 key cap.
Image HelpPage()
{
    Image img = Panel(900, 420, 15);
    ThickLine(img, 300, 70, 600, 70, 1.5f, kBlood);
    RoundedRect(img, 24, 20, 84, 70, 8.0f, kBoneDim);
    RoundedRect(img, 28, 24, 80, 62, 6.0f, kBone);
    img.DrawText("F1", 36, 54, 26, {40, 10, 10, 255});
    return img;
}

bool Write(const std::string& root, const char* file, const Image& image)
{
    const std::string path = OutPath(root, std::string("Resource\\Texture\\UI\\") + file);
    return MakeParentDirs(path) && WriteTga(path, image, 32, true);
}

bool MakeDialogArt(const std::string& root)
{
    return Write(root, "M_TEX_DialogBackdrop.tga", Backdrop()) &&
           Write(root, "M_TEX_DialogBox.tga", Panel(256, 160, 11)) &&
           Write(root, "M_TEX_EnterTextPanel.tga", Panel(480, 240, 12)) &&
           Write(root, "M_TEX_DialogButton.tga", Button(128, 40)) &&
           Write(root, "M_TEX_TextField.tga", TextField(340, 40)) && Write(root, "M_TEX_TextCursor.tga", TextCursor()) &&
           Write(root, "M_TEX_KeyPrompt.tga", KeyPrompt(176, 48)) &&
           Write(root, "M_TEX_OptionsPanel.tga", Panel(560, 560, 13)) &&
           Write(root, "M_TEX_UpgradePanel.tga", Panel(760, 560, 14)) &&
           Write(root, "M_TEX_UpgradeIconPlayer.tga", PlayerIcon()) &&
           Write(root, "M_TEX_HelpPage.tga", HelpPage()) && Write(root, "M_TEX_HelpBackdrop.tga", HelpBackdrop());
}
} // namespace

HK_CONTENT_GENERATOR("dialog art", MakeDialogArt);
} // namespace content

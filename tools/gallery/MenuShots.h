// The gallery's menu picture "menu_widgets": the framework's own widgets drawn by their own code
// on a dark ground: a button with the selection bar behind it, a segmented bar with its arrows and
// back, a row of text slides with the middle slide current, a label and the mouse cursor.
#pragma once

#include "Capture.h"

#include "engine/app/Timer.h"
#include "screens/menus/MenuButton.h"
#include "screens/menus/MenuProgressBar.h"
#include "screens/menus/MenuSelector.h"
#include "screens/menus/MenuSlides.h"

#include <cstdio>
#include <string>

namespace gallery
{

inline MenuDrawState MenuAt(float x, float y, float scale = 1.0f)
{
    MenuDrawState s;
    s.position[0] = x;
    s.position[1] = y;
    s.scale[0] = s.scale[1] = scale;
    return s;
}

// Returns the number of failures (0 or 1).
inline int ShootMenuWidgets(CRenderer& renderer, const std::string& outDir)
{
    CTimer::GetInstance()->deltaSeconds = 0.5f;
    CMenuButton play("Play");
    play.Init();
    play.SetText("Play the Keep");
    play.AddState(MenuAt(512, 560, 1.5f));
    CMenuNode label("Caption");
    label.Init();
    label.SetText("Music Volume: 75");
    label.AddState(MenuAt(512, 430));
    CMenuProgressBar bar("MusicVolumeBar");
    bar.Init();
    bar.segmentCount = 4;
    bar.SetSegment(3);
    bar.AddState(MenuAt(512, 380));
    CMenuSlides slides("Profiles");
    slides.Init();
    for (float x : {312.0f, 512.0f, 712.0f})
        slides.AddState(MenuAt(x, 250, x == 512.0f ? 1.0f : 0.7f));
    slides.slideDuration = 0.3f;
    slides.arrowOffset = {130.0f, 0.0f, 0.0f};
    for (const char* name : {"New", "Alice", "Bertram", "Cedric"})
        slides.AddSlide(name);
    CMenuNode* nodes[] = {&play, &label, &bar, &slides};
    for (CMenuNode* n : nodes)
    {
        n->SetShown(true);
        n->Update();
        n->Update();
    }
    CMenuSelector selector;
    selector.Init(true);
    selector.Select(&play);
    selector.cursorX = 600;
    selector.cursorY = 300;

    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glClearColor(0.10f, 0.08f, 0.18f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer.Begin2D();
    selector.RenderBar();
    for (CMenuNode* n : nodes)
        n->Render();
    selector.RenderCursor();
    renderer.End2D();
    const std::vector<uint8_t> bgr = ReadBackBuffer();
    const bool written = WriteTGAFile(outDir + "/menu_widgets.tga", kWidth, kHeight, bgr.data());
    // The arrows must show beside the bar: gold where the left arrow's centre is.
    const size_t at = (size_t(380) * kWidth + (512 - CMenuProgressBar::kDefaultArrowOffset)) * 3;
    const bool arrows = bgr[at + 2] > 150 && bgr[at + 1] > 100;
    for (CMenuNode* n : nodes)
        n->Exit();
    selector.Shutdown();
    if (!written || !arrows)
    {
        std::fprintf(stderr, "hkgallery: menu_widgets %s\n", written ? "shows no bar arrows" : "not written");
        return 1;
    }
    return 0;
}

} // namespace gallery

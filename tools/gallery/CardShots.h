// The gallery's picture of the loading screen's five enemy cards, read through the game's texture
// loader and drawn side by side by the renderer's 2D pass as the loading menu draws them:
// "loading_cards". The cards draw each enemy from its own model and texture.
#pragma once

#include "Capture.h"

#include "engine/render/Renderer.h"

#include <cstdio>
#include <string>

namespace gallery
{

inline int ShootLoadingCards(CRenderer& renderer, const std::string& outDir)
{
    const char* const cards[] = {"M_TEX_InfoZombie.tga", "M_TEX_InfoGhoul.tga", "M_TEX_InfoAbom.tga",
                                 "M_TEX_InfoSkele.tga", "M_TEX_InfoNecro.tga"};
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glClearColor(0.05f, 0.04f, 0.05f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer.Begin2D();
    int failures = 0;
    for (int i = 0; i < 5; ++i)
    {
        const std::string path = std::string("Resource\\Texture\\UI\\") + cards[i];
        const uint32_t id = renderer.LoadTexture(path.c_str(), false, false);
        if (id == 0)
        {
            std::fprintf(stderr, "hkgallery: %s did not load\n", cards[i]);
            ++failures;
            continue;
        }
        // Two rows: three cards, then two, each 256 pixels square with a gap of 80.
        const int x = i < 3 ? 80 + i * 300 : 230 + (i - 3) * 300;
        const int y = i < 3 ? 60 : 420;
        renderer.DrawTexture(id, x, y, 1.0f, 1.0f, nullptr, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    renderer.End2D();
    const std::vector<uint8_t> bgr = ReadBackBuffer();
    if (!WriteTGAFile(outDir + "/loading_cards.tga", kWidth, kHeight, bgr.data()))
        ++failures;
    std::printf("%-24s %s/loading_cards.tga\n", "loading_cards", outDir.c_str());
    return failures;
}

} // namespace gallery

// The gallery's camera placement and frame capture, shared by the model and the effect pictures.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/math/Camera.h"
#include "gltools/GLTools.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace gallery
{
constexpr int kWidth = 1024, kHeight = 768;
constexpr float kFrameTime = 1.0f / 60.0f;

// Puts the game camera at `eye` looking at `target`, the player's lamp beside it.
inline void PlaceCamera(CScene& scene, const Vec3& eye, const Vec3& target)
{
    scene.gameCamera->transform = IdentityMatrix();
    SetMatrixColumn(scene.gameCamera->transform, 3, eye);
    OrientTowards(scene.gameCamera->transform, target);
    scene.lights[1]->position[0] = eye.x + 1.0f;
    scene.lights[1]->position[1] = eye.y + 1.0f;
    scene.lights[1]->position[2] = eye.z;
}

// The back buffer once drawing has finished: BGR triples, rows bottom first, as a TGA file holds them.
inline std::vector<uint8_t> ReadBackBuffer()
{
    glFinish();
    std::vector<uint8_t> bgr(size_t(kWidth) * kHeight * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, kWidth, kHeight, GL_BGR, GL_UNSIGNED_BYTE, bgr.data());
    return bgr;
}

// Draws one frame of the scene as the game does (3D pass, bloom composite) and reads it back.
inline std::vector<uint8_t> DrawFrame(CRenderer& renderer)
{
    renderer.BeginFrame();
    renderer.RenderScene();
    renderer.BloomComposite();
    return ReadBackBuffer();
}

// Draws one frame, writes it to OUT_DIR/<name>.tga and returns how many pixels differ from the
// background by more than `threshold` (red + green + blue).
inline size_t Capture(CRenderer& renderer, const std::string& outDir, const std::string& name, bool& written,
                      int threshold = 60)
{
    const std::vector<uint8_t> bgr = DrawFrame(renderer);
    // The background is the bloom composite's picture of the fog; what is shown must change it.
    size_t changed = 0;
    const uint8_t* corner = bgr.data();
    for (size_t i = 0; i < bgr.size(); i += 3)
        changed += std::abs(bgr[i] - corner[0]) + std::abs(bgr[i + 1] - corner[1]) +
                       std::abs(bgr[i + 2] - corner[2]) >
                   threshold;
    written = WriteTGAFile(outDir + "/" + name + ".tga", kWidth, kHeight, bgr.data());
    return changed;
}

} // namespace gallery

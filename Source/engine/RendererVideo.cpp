// Placeholder until intro video playback lands in this file: plays nothing and returns at once,
// as a clip that cannot be opened does.
#include "engine/Renderer.h"

void CRenderer::PlayVideo(const char*) {}

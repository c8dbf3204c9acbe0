// Context 0: every character and object model, cel-shaded through the toon program with a
// silhouette outline; a coloured outline of a model with several meshes also glows in the bloom.
#pragma once

#include "engine/contexts/Context.h"

#include <cstdint>

// Compiles the three consecutive display lists of a toon-shaded pass: the outline set-up, the fill
// set-up with `program` in use, and the end of the fill. Returns the first of the three names.
uint32_t CompileToonPassLists(uint32_t program);

class CToonContext : public CContext
{
  public:
    uint32_t program = 0; // 0 when the shader pair failed: the fill pass is fixed function then
    uint32_t outlineList = 0;
    uint32_t fillList = 0;
    uint32_t endList = 0;
    int32_t fDimLocation = -1;

    CToonContext();
    ~CToonContext() override;
    CToonContext(const CToonContext&) = delete;
    CToonContext& operator=(const CToonContext&) = delete;

    void Render(const std::vector<CRenderNode*>& nodes) override;
};

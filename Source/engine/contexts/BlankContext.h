// Context 1: models drawn with whatever fixed-function state is current, without fog; models
// without meshes are not drawn at all.
#pragma once

#include "engine/contexts/Context.h"

class CBlankContext : public CContext
{
  public:
    void Render(const std::vector<CRenderNode*>& nodes) override;
};

// Context 2: the level's conveyor belts, toon-shaded with an outline like every model, through a
// program that scrolls the belt's texture with a clock running at the level's belt speed.
#pragma once

#include "engine/contexts/Context.h"

#include <cstdint>

class CConveyorBeltContext : public CContext
{
  public:
    uint32_t program = 0;
    uint32_t outlineList = 0; // the toon pass lists, the fill using this program
    uint32_t fillList = 0;
    uint32_t endList = 0;
    float beltTime = 0.0f; // scroll time, advanced only while belts are drawn
    int32_t fTimeLocation = -1;

    CConveyorBeltContext();
    ~CConveyorBeltContext() override;
    CConveyorBeltContext(const CConveyorBeltContext&) = delete;
    CConveyorBeltContext& operator=(const CConveyorBeltContext&) = delete;

    void Render(const std::vector<CRenderNode*>& nodes) override;
};

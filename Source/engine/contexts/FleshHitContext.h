// Context 10: blood, each emitted particle a splat facing the camera in the burst's colour.
#pragma once

#include "engine/contexts/Context.h"

#include <cstdint>

class CFleshHitContext : public CContext
{
  public:
    uint32_t texture = 0;

    CFleshHitContext();
    ~CFleshHitContext() override;
    CFleshHitContext(const CFleshHitContext&) = delete;
    CFleshHitContext& operator=(const CFleshHitContext&) = delete;

    void Render(const std::vector<CRenderNode*>& nodes) override;
};

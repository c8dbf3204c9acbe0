// Context 16: the trails of melee swings, a ribbon from hand to blade tip through the points the
// swing laid, each fading with its own life; with bloom on the ribbon glows as well.
#pragma once

#include "engine/contexts/Context.h"

#include <cstdint>

class CSwordSlashContext : public CContext
{
  public:
    uint32_t texture = 0;

    CSwordSlashContext();
    ~CSwordSlashContext() override;
    CSwordSlashContext(const CSwordSlashContext&) = delete;
    CSwordSlashContext& operator=(const CSwordSlashContext&) = delete;

    void Render(const std::vector<CRenderNode*>& nodes) override;
};

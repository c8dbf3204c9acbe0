// Context 6: holds its place among the contexts. Nothing is registered under it, so it never draws.
#pragma once

#include "engine/contexts/Context.h"

class CDebugContext : public CContext
{
};

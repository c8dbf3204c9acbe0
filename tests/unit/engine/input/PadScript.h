// A scripted game pad for tests: the state PadGetState reports is whatever `pad` holds, so a test
// presses and releases buttons between frames. Also resets the pad and configuration singletons.
#pragma once

#include "engine/app/GameConfig.h"
#include "engine/input/Gamepad.h"
#include "platform/Pad.h"

#include <gtest/gtest.h>

class PadScriptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PadSetStateSource([this](int controller, PadState& state) {
            if (controller != 0 || !connected)
                return false;
            state.Gamepad = pad;
            return true;
        });
    }

    void TearDown() override
    {
        CGamepad::Destroy();
        CGameConfig::Destroy();
        PadSetStateSource(nullptr);
    }

    PadGamepad pad{};
    bool connected = true;
};

/*
 * Keeps the single configuration object, the desktop gamma ramp it saves on creation, and two
 * static hooks that let the menu and application react without being known here. The ramp is read
 * in the constructor, before SetGamma can replace it, so RestoreRamp can put it back.
 */
#include "engine/app/GameConfig.h"

#include "engine/input/KVR_DirectInput.h"
#include "platform/Platform.h"

CGameConfig* CGameConfig::s_instance = nullptr;
OptionReadHook CGameConfig::s_optionRead = nullptr;
WindowModeHook CGameConfig::s_windowMode = nullptr;

CGameConfig::CGameConfig()
{
    input = CKVR_DirectInput::GetInstance();
    savedRampValid = plat::GetGammaRamp(savedRamp);
}

CGameConfig* CGameConfig::GetInstance()
{
    if (!s_instance)
        s_instance = new CGameConfig();
    return s_instance;
}

void CGameConfig::Destroy()
{
    delete s_instance;
    s_instance = nullptr;
}

void CGameConfig::BuildGammaRamp(uint16_t g, uint16_t ramp[3][256])
{
    for (int32_t i = 0; i < 256; ++i)
    {
        // Gamma 128 multiplies by 256, so entry 255 is 65280. Gamma 256 multiplies by 384 and
        // passes 65535 from entry 171 on (65664), where the cap prevents a 16-bit wrap to dark.
        int32_t value = i * (int32_t(g) + 128);
        if (value > 65535)
            value = 65535;
        ramp[0][i] = ramp[1][i] = ramp[2][i] = static_cast<uint16_t>(value);
    }
}

bool CGameConfig::SetGamma(uint16_t g)
{
    uint16_t ramp[3][256];
    BuildGammaRamp(g, ramp);
    return plat::SetGammaRamp(ramp);
}

void CGameConfig::RestoreRamp()
{
    if (savedRampValid)
        plat::SetGammaRamp(savedRamp);
}

int CGameConfig::KeyCodeFromName(const CKVR_DirectInput* in, const std::string& name)
{
    if (!in)
        return 0;
    auto it = in->keyCode.find(name);
    return it == in->keyCode.end() ? 0 : it->second;
}

OptionReadHook CGameConfig::SetOptionReadHook(OptionReadHook hook)
{
    OptionReadHook previous = s_optionRead;
    s_optionRead = hook;
    return previous;
}

WindowModeHook CGameConfig::SetWindowModeHook(WindowModeHook hook)
{
    WindowModeHook previous = s_windowMode;
    s_windowMode = hook;
    return previous;
}

void CGameConfig::AskWindowMode(bool windowed)
{
    if (s_windowMode)
        s_windowMode(windowed);
}

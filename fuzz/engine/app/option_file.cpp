// The option file reader from arbitrary bytes, with every Options widget present: it must stop at
// the first failed read, never read past a field's bound, and leave every bar within 0..1.
#include "engine/app/GameConfig.h"
#include "screens/menus/Menu.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuProgressBar.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace
{
COptionsMenu* MakeOptionsMenu()
{
    auto* menu = new COptionsMenu();
    for (const char* label :
         {"ShowFPSBool", "FullScreenBool", "BloomBool", "InvertXBool", "InvertYBool", "MuteBool",
          "SensitivityXValue", "SensitivityYValue", "GammaText", "MusicVolumeText", "SfxVolumeText",
          "MoveForwardKeyboardText", "MoveForwardKeyboardBind", "SwitchTrapKeyboardBind"})
        menu->AddNode(std::make_unique<CMenuNode>(label));
    for (const char* bar :
         {"SensitivityXBar", "SensitivityYBar", "GammaBar", "MusicVolumeBar", "SfxVolumeBar"})
        menu->AddNode(std::make_unique<CMenuProgressBar>(bar, 200.0f));
    CMenuManager::GetInstance()->optionsMenu = menu;
    return menu;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static COptionsMenu* menu = MakeOptionsMenu();
    if (size == 0)
        return 0;
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file)
        return 0;
    CGameConfig::GetInstance()->LoadIniFrom(file);
    std::fclose(file);
    for (const auto& entry : menu->nodes)
        if (auto* bar = dynamic_cast<CMenuProgressBar*>(entry.second))
            if (!(bar->value >= 0.0f && bar->value <= 1.0f))
                __builtin_trap();
    return 0;
}

// The menu loader from arbitrary bytes: a file must load or fail with its message, never crash or
// hang; the menu it gives must open, run a few frames of input and shut down cleanly.
#include "FuzzFile.h"

#include "engine/app/Timer.h"
#include "engine/input/KVR_DirectInput.h"
#include "platform/KeyCodes.h"
#include "platform/Platform.h"
#include "screens/menus/Menu.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuSelector.h"

#include <cstddef>
#include <cstdint>

namespace
{
// The counter is not reset between inputs, so texture ids keep rising for as long as the process
// runs.
int32_t g_nextTexture = 1;
int32_t Load(const char*, bool, bool)
{
    return g_nextTexture++;
}
void Release(int32_t) {}
bool Size(int32_t id, int32_t& w, int32_t& h)
{
    // Sizes depend only on the id, so the same texture always measures the same. Id 9 gives 33 by
    // 9, and id 90 gives 30 by 0, so the menu code also meets empty textures.
    w = (id * 37) % 300;
    h = (id * 11) % 90;
    return true;
}
void Quiet(const std::string&, const std::string&, plat::MessageIcon) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The static initialiser runs once per process, so the message sink and the texture hooks are
    // in place before the first menu loads.
    static bool ready = [] {
        plat::SetMessageSink(Quiet);
        SetMenuTextureHooks({Load, Release, Size});
        return true;
    }();
    (void)ready;
    const std::string path = FuzzFile(data, size, "Resource/Data/Menu/MainMenu.xml");
    CMenuManager* m = CMenuManager::GetInstance();
    m->selector = new CMenuSelector();
    m->selector->Init(true);
    // The last byte picks the requested type and still stays part of the file: a final '>' (62)
    // asks for type 2. Inputs of one byte or none ask for the main menu.
    const int32_t type = size > 1 ? int32_t(data[size - 1] % 10) : MENU_MAIN;
    const int i = m->LoadMenuFile(path, type == MENU_OPTIONS ? MENU_MAIN : type);
    if (i >= 0)
    {
        const int32_t loaded = m->menus[size_t(i)]->menuType;
        // The type's slot must hold the new index before OpenMenu is called with that type.
        if (int* index = MenuIndexOfType(loaded))
            *index = i;
        m->OpenMenu(loaded);
        CTimer::GetInstance()->deltaSeconds = 0.05f;
        CKVR_DirectInput* in = CKVR_DirectInput::GetInstance();
        const int keys[] = {kKeyDown, kKeyReturn, kKeyRight, kKeyLeft, kKeyUp, kKeyEscape, kKeyReturn, kKeyDown};
        for (int key : keys)
        {
            // Each key is both a fresh event and a held key for one Update, then released, so that
            // the next frame holds only its own key.
            in->keyEventCount = 1;
            in->keyEvents[0] = {uint32_t(key), 0x80};
            in->keys[key] = 0x80;
            in->TakeTypedChars();
            in->mouseState.lX = int32_t(key) - 100;
            m->Update();
            in->keys[key] = 0;
        }
        in->keyEventCount = 0;
        in->mouseState.lX = 0;
    }
    // The index slots outlive the manager. Without the reset to -1, the next input would start
    // with indices into a menu list that is gone.
    delete m;
    for (int32_t t = 1; t <= 9; ++t)
        if (int* index = MenuIndexOfType(t))
            *index = -1;
    return 0;
}

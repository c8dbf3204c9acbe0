// Menu tests without a GL context: textures come from a fake cache that records every load (path,
// keep, compression) and reports the sizes a test gives; message boxes are recorded; menu files
// are written to the test's temporary folder. Every singleton the menus touch is reset afterwards.
#pragma once

#include "engine/app/GameConfig.h"
#include "engine/app/Timer.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/sound/SoundManager.h"
#include "platform/Pad.h"
#include "platform/Platform.h"
#include "screens/menus/Menu.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuNode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace menutest
{

struct TextureLoad
{
    std::string path;
    bool keep;
    bool compress;
};

struct FakeTextures
{
    std::map<std::string, int32_t> ids;
    std::map<int32_t, std::pair<int32_t, int32_t>> sizes;
    std::map<std::string, std::pair<int32_t, int32_t>> sizeOfPath;
    std::vector<TextureLoad> loads;
    std::map<int32_t, int> releases;
    int32_t nextId = 1;
};

inline FakeTextures& Textures()
{
    static FakeTextures t;
    return t;
}

inline int32_t FakeLoad(const char* path, bool keep, bool compress)
{
    FakeTextures& t = Textures();
    t.loads.push_back({path, keep, compress});
    auto it = t.ids.find(path);
    if (it != t.ids.end())
        return it->second;
    const int32_t id = t.nextId++;
    t.ids[path] = id;
    auto size = t.sizeOfPath.find(path);
    t.sizes[id] = size != t.sizeOfPath.end() ? size->second : std::make_pair(100, 40);
    return id;
}

inline void FakeRelease(int32_t id)
{
    Textures().releases[id] += 1;
}

inline bool FakeSize(int32_t id, int32_t& w, int32_t& h)
{
    auto it = Textures().sizes.find(id);
    if (it == Textures().sizes.end())
        return false;
    w = it->second.first;
    h = it->second.second;
    return true;
}

inline std::vector<std::string>& Messages()
{
    static std::vector<std::string> m;
    return m;
}

inline void RecordMessage(const std::string& text, const std::string& caption, plat::MessageIcon)
{
    Messages().push_back(caption + "|" + text);
}

// The UI folder path of a picture file.
inline std::string UiPath(const std::string& file)
{
    return "Resource\\Texture\\UI\\" + file;
}

class MenuTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Textures() = FakeTextures();
        Messages().clear();
        plat::SetMessageSink(RecordMessage);
        SetMenuTextureHooks({FakeLoad, FakeRelease, FakeSize});
        ResetIndices();
        PadSetStateSource([this](int controller, PadState& state) {
            if (controller != 0)
                return false;
            state.Gamepad = pad;
            return true;
        });
        SetDt(0.0f);
    }

    void TearDown() override
    {
        CMenuManager::Destroy();
        ResetIndices();
        SetMenuTextureHooks({});
        plat::SetMessageSink(nullptr);
        PadSetStateSource(nullptr);
        CGamepad::Destroy();
        CGameConfig::Destroy();
        CSoundManager::Destroy();
        CTimer::Destroy();
        ClearInput();
    }

    static void ResetIndices()
    {
        for (int32_t type = 1; type <= 9; ++type)
            if (int* index = MenuIndexOfType(type))
                *index = -1;
    }

    static void SetDt(float dt) { CTimer::GetInstance()->deltaSeconds = dt; }

    // Writes a menu file and returns its path. The file name carries the test's own name: CTest
    // runs the tests side by side, and two of them writing "a.xml" into one folder read each other's.
    static std::string WriteMenu(const std::string& name, const std::string& xml)
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string prefix = test ? std::string(test->test_suite_name()) + "." + test->name() + "." : "";
        const std::string path = ::testing::TempDir() + prefix + name;
        std::ofstream(path, std::ios::binary) << xml;
        return path;
    }

    // Loads the text as a menu of that type; null when it failed.
    static CMenu* Load(const std::string& xml, int32_t type = MENU_MAIN, const std::string& name = "menu.xml")
    {
        CMenuManager* m = CMenuManager::GetInstance();
        const int i = m->LoadMenuFile(WriteMenu(name, xml), type);
        return i < 0 ? nullptr : m->menus[size_t(i)];
    }

    // This frame's input, scripted: the keys pressed (down events), held, the mouse movement and
    // button 0.
    struct Input
    {
        std::vector<int> pressed;
        std::vector<int> held;
        int dx = 0, dy = 0;
        bool click = false; // button 0 went down this frame (and is held)
        bool mouseHeld = false;
    };

    static void ClearInput()
    {
        CKVR_DirectInput* in = CKVR_DirectInput::GetInstance();
        in->keyEventCount = 0;
        in->mouseEventCount = 0;
        std::fill(std::begin(in->keys), std::end(in->keys), uint8_t(0));
        std::fill(std::begin(in->win32Keys), std::end(in->win32Keys), uint8_t(0));
        in->typedChars.clear();
        in->frameChar = 0;
        in->mouseState = plat::MouseState();
    }

    // Puts the frame into the input wrapper as its reads would, and starts a pad frame.
    static void Script(const Input& f)
    {
        ClearInput();
        CKVR_DirectInput* in = CKVR_DirectInput::GetInstance();
        for (int code : f.pressed)
            if (in->keyEventCount < CKVR_DirectInput::kBufferSize)
                in->keyEvents[in->keyEventCount++] = {uint32_t(code), 0x80};
        for (int code : f.held)
            in->keys[code] = 0x80;
        for (int code : f.pressed)
            in->keys[code] = 0x80;
        in->mouseState.lX = f.dx;
        in->mouseState.lY = f.dy;
        if (f.click)
            in->mouseEvents[in->mouseEventCount++] = {plat::kMouseButtonOffset, 0x80};
        if (f.click || f.mouseHeld)
            in->mouseState.rgbButtons[0] = 0x80;
        in->TakeTypedChars();
        CGamepad::GetInstance()->BeginFrame();
    }

    PadGamepad pad{};
};

} // namespace menutest

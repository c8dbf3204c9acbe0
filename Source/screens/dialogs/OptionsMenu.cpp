/*
 * Each frame the selected node is turned into a setting: a bar's value is copied into the
 * configuration, and an activated button is looked up by name and carried out. The label and the
 * renderer, sound manager or window flag are brought into line in the same step. Enter must run
 * first, since it fetches the configuration and gamepad the rest works on. One table of key rows
 * serves both the keyboard defaults and the key capture, and both keep the configuration's
 * boundKeys in step for the gameplay rows only.
 */
#include "screens/dialogs/OptionsMenu.h"

#include "app/Game.h"
#include "engine/app/GameConfig.h"
#include "engine/input/Gamepad.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/render/Renderer.h"
#include "engine/sound/SoundManager.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuProgressBar.h"
#include "screens/menus/MenuSelector.h"

#include <cstdio>

namespace
{
// The action is the stem of two node names, so it must match the menu's nodes exactly: "Jump"
// leads to "JumpKeyboardText" and "JumpKeyboardBind".
struct KeyRow
{
    const char* action;
    // A pointer to member, so one loop can read and write a different configuration field for each
    // row through c.*row.field.
    int32_t CGameConfig::*field;
    int32_t defaultKey;
    bool gameplay; // checked against the bound keys and restored by the keyboard defaults
};

// In the order the capture looks them up.
const KeyRow kKeyRows[] = {
    {"MoveForward", &CGameConfig::moveUp, 0x11, true},
    {"MoveBack", &CGameConfig::moveBack, 0x1F, true},
    {"MoveLeft", &CGameConfig::moveLeft, 0x1E, true},
    {"MoveRight", &CGameConfig::moveRight, 0x20, true},
    {"SwitchGun", &CGameConfig::switchGun, 0x02, true},
    {"SwitchMelee", &CGameConfig::switchMelee, 0x03, true},
    {"SwitchTrap", &CGameConfig::switchTrap, 0x04, true},
    {"UseTrap", &CGameConfig::dropTrap, 0x2A, true},
    {"Reload", &CGameConfig::reload, 0x13, true},
    {"Jump", &CGameConfig::jump, 0x39, true},
    {"Pause", &CGameConfig::pause, 0x19, false},
    {"Next", &CGameConfig::menuNext, 0x0F, false},
    {"Select", &CGameConfig::menuAccept, 0x1C, false},
    {"Back", &CGameConfig::menuBack, 0x01, false},
};

const char* YesNo(bool on)
{
    return on ? "Yes" : "No";
}

std::string Format(const char* format, double v)
{
    char text[32];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

std::string Whole(int v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", v);
    return text;
}
} // namespace

// Update does nothing while config is null, and it uses gamepad without a check of its own, so
// both have to be set together here.
int COptionsMenu::Enter()
{
    CMenu::Enter();
    gamepad = CGamepad::GetInstance();
    config = CGameConfig::GetInstance();
    return 0;
}

int COptionsMenu::Render()
{
    CMenu::Render();
    return 0;
}

int COptionsMenu::Exit()
{
    CMenu::Exit();
    return 0;
}

// A node the menu lacks is passed over, so a setting still changes when its label is absent.
void COptionsMenu::SetLabel(const char* node, const std::string& text)
{
    if (CMenuNode* n = GetNode(node))
        n->SetText(text);
}

// The cast gives null both for a missing node and for one that is not a progress bar; either way
// nothing is moved.
void COptionsMenu::SetBar(const char* node, float value)
{
    if (auto* bar = dynamic_cast<CMenuProgressBar*>(GetNode(node)))
        bar->SetValue(value);
}

// Runs every frame while a bar is selected, not just when it moves, so the bar's value overwrites
// the configuration each time. Code that changes such a setting elsewhere must move the bar as
// well, or the old value returns on the next selection.
void COptionsMenu::UpdateBars(CMenuNode* sel)
{
    auto* bar = dynamic_cast<CMenuProgressBar*>(sel);
    if (!bar)
        return;
    const float v = bar->value;
    CSoundManager* s = CSoundManager::GetInstance();
    if (sel->name == "MusicVolumeBar")
    {
        // Cut down to a whole percentage: 0.756 becomes 75. The sound manager is then given 75 /
        // 100, so what is heard agrees with the label and the stored number.
        config->musicVolume = int32_t(v * 100.0f);
        SetLabel("MusicVolumeText", Whole(config->musicVolume));
        s->SetMusicVolume(float(config->musicVolume) / 100.0f);
    }
    else if (sel->name == "SfxVolumeBar")
    {
        config->sfxVolume = int32_t(v * 100.0f);
        SetLabel("SfxVolumeText", Whole(config->sfxVolume));
        s->SetSfxVolume(float(config->sfxVolume) / 100.0f);
        CKVR_DirectInput* in = CKVR_DirectInput::GetInstance();
        if (in->mouseState.rgbButtons[0] & 0x80 || in->KeyDown(28) || gamepad->IsLeftPressed(false) ||
            gamepad->IsRightPressed(false))
        {
            // Loaded where it plays: every state switch unloads all sounds, so an id kept from an
            // earlier state would name nothing.
            buttonClickSound =
                s->Load("Resource\\Sound\\UI\\buttonclick.ogg", false, false, false, false, 5.0f, false);
            s->PlayIfNotPlaying(buttonClickSound, 0.0, 0.0, 0.0);
        }
    }
    else if (sel->name == "GammaBar")
    {
        // A full bar gives 256, one more than a byte holds, hence the 16-bit type. The middle,
        // 0.5, gives 128.
        config->gamma = uint16_t(v * 256.0f);
        SetLabel("GammaText", Whole(config->gamma));
        config->SetGamma(config->gamma);
    }
    else if (sel->name == "SensitivityXBar")
    {
        config->sensitivityX = v;
        SetLabel("SensitivityXValue", Format("%.2f", double(v)));
    }
    else if (sel->name == "SensitivityYBar")
    {
        config->sensitivityY = v;
        SetLabel("SensitivityYValue", Format("%.2f", double(v)));
    }
}

int COptionsMenu::Update()
{
    CMenu::Update();
    CMenuManager* m = CMenuManager::GetInstance();
    CMenuNode* sel = m->selector ? m->selector->selected : nullptr;
    if (!sel || !config)
        return 0;
    // Only a node of ours: the host's own nodes are not options.
    if (GetNode(sel->name) != sel)
        return 0;
    UpdateBars(sel);
    CKVR_DirectInput* in = CKVR_DirectInput::GetInstance();
    // Return and the gamepad's A act on the selected node wherever the cursor is; a click counts
    // only when the cursor is on that node.
    const bool activated = in->KeyPressed(28) ||
                           (in->MouseButtonPressed(0) && sel->HitTest(int(m->selector->cursorX), int(m->selector->cursorY))) ||
                           gamepad->IsAPressed();
    if (activated)
        Activate(sel->name);
    return 0;
}

// A name that matches no branch does nothing, so pressing Return on a bar or a key row is harmless
// here.
void COptionsMenu::Activate(const std::string& name)
{
    CGameConfig& c = *config;
    // The flag is taken by reference, so the configuration itself is flipped, and the label is
    // written from the new value.
    auto toggle = [this](bool& flag, const char* node) {
        flag = !flag;
        SetLabel(node, YesNo(flag));
    };
    // May be null; the bloom choice is then only stored in the configuration.
    CRenderer* r = GetRenderer();
    CSoundManager* s = CSoundManager::GetInstance();
    if (name == "ShowFPSBool")
        toggle(c.showFps, "ShowFPSBool");
    else if (name == "FullScreenBool")
    {
        toggle(c.fullScreen, "FullScreenBool");
        CGame::GetInstance()->windowed = !c.fullScreen;
    }
    else if (name == "BloomBool")
    {
        toggle(c.bloom, "BloomBool");
        if (r)
            r->bloomEnabled = c.bloom;
    }
    else if (name == "MuteBool")
    {
        toggle(c.mute, "MuteBool");
        s->SetMute(c.mute); // what already plays falls silent too, loops included
    }
    else if (name == "InvertXBool")
        toggle(c.invertX, "InvertXBool");
    else if (name == "InvertYBool")
        toggle(c.invertY, "InvertYBool");
    else if (name == "RestoreVideoDefaults")
    {
        // Each default is written to the configuration, to its widgets and, where there is one, to
        // the part of the program it drives. Leaving one out would let the screen and the setting
        // disagree.
        c.showFps = false;
        SetLabel("ShowFPSBool", "No");
        c.fullScreen = true;
        SetLabel("FullScreenBool", "Yes");
        CGame::GetInstance()->windowed = false;
        c.bloom = true;
        SetLabel("BloomBool", "Yes");
        if (r)
            r->bloomEnabled = true;
        c.gamma = 128;
        SetLabel("GammaText", "128");
        c.SetGamma(128);
        // Must match the value above under the bar's own formula, 0.5 * 256 = 128; otherwise
        // selecting the bar would change gamma again.
        SetBar("GammaBar", 0.5f);
    }
    else if (name == "RestoreSoundDefaults")
    {
        c.mute = false;
        SetLabel("MuteBool", "No");
        s->SetMute(false);
        c.musicVolume = 50;
        SetLabel("MusicVolumeText", "50");
        s->SetMusicVolume(0.5f);
        SetBar("MusicVolumeBar", 0.5f);
        c.sfxVolume = 50;
        SetLabel("SfxVolumeText", "50");
        s->SetSfxVolume(0.5f);
        SetBar("SfxVolumeBar", 0.5f);
    }
    else if (name == "RestoreGeneralDefaults")
    {
        c.invertX = c.invertY = false;
        SetLabel("InvertXBool", "No");
        SetLabel("InvertYBool", "No");
        c.sensitivityX = c.sensitivityY = 0.5f;
        SetLabel("SensitivityXValue", Format("%.2f", 0.5));
        SetLabel("SensitivityYValue", Format("%.2f", 0.5));
        SetBar("SensitivityXBar", 0.5f);
        SetBar("SensitivityYBar", 0.5f);
    }
    else if (name == "RestoreKeyboardDefaults")
    {
        CKVR_DirectInput* in = CKVR_DirectInput::GetInstance();
        // All old keys are released before any default is claimed. In a single pass with
        // MoveForward and MoveBack swapped, MoveForward would claim 0x11 and MoveBack would then
        // release it as its own old key, leaving a key in use marked free.
        for (const KeyRow& row : kKeyRows)
            if (row.gameplay)
                c.boundKeys[c.*row.field] = false;
        for (const KeyRow& row : kKeyRows)
        {
            if (!row.gameplay)
                continue;
            c.*row.field = row.defaultKey;
            c.boundKeys[row.defaultKey] = true;
            const std::string key = GetKeyName(in, row.defaultKey);
            SetLabel((std::string(row.action) + "KeyboardText").c_str(), key);
            SetLabel((std::string(row.action) + "KeyboardBind").c_str(), key);
        }
    }
}

// Polled while the prompt is open: true means no key has been taken yet. False means the capture
// is over, whether the key was stored, refused or used to cancel, or that there is no selection or
// configuration.
bool COptionsMenu::CaptureKeyBinding()
{
    CMenuManager* m = CMenuManager::GetInstance();
    CMenuNode* sel = m->selector ? m->selector->selected : nullptr;
    if (!sel || !config)
        return false;
    CKVR_DirectInput* in = CKVR_DirectInput::GetInstance();
    bool result = true;
    for (const KeyRow& row : kKeyRows)
    {
        if (sel->name != std::string(row.action) + "KeyboardBind")
            continue;
        // Without a typed character the row is left alone and the result stays true, so the prompt
        // keeps waiting.
        if (in->GetTypedChar() == 0)
            continue;
        const int code = in->FirstBufferedKey();
        // A character typed in an earlier frame and handed out now comes without a key: the
        // prompt waits for one.
        if (code == 0)
            continue;
        const std::string textNode = std::string(row.action) + "KeyboardText";
        result = false;
        if (row.gameplay)
        {
            // Key code 1, Escape, cancels a gameplay row and leaves its binding as it was. The
            // other rows skip this block, so they can take Escape, which is the default of "Back".
            if (code == 1)
            {
                m->selector->CloseSubmenu();
                break;
            }
            const auto bound = config->boundKeys.find(code);
            // An entry can exist and be false after its key was released, so both its presence and
            // its value are tested. A refused key leaves the binding unchanged and the submenu
            // open.
            if (bound != config->boundKeys.end() && bound->second)
            {
                m->ShowConfirm("Sorry, that key is already bound!", CONFIRM_OK_ONLY, 512.0f, 384.0f);
                break;
            }
            // Has to come before the field is overwritten, because the field still names the old
            // key to release.
            config->boundKeys[config->*row.field] = false;
            config->boundKeys[code] = true;
        }
        config->*row.field = code;
        const std::string key = GetKeyName(in, code);
        SetLabel(textNode.c_str(), key);
        sel->SetText(key);
        m->selector->CloseSubmenu();
        break;
    }
    return result;
}

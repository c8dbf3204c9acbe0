/*
 * Collects a profile name one typed character per frame and turns it into a loaded profile. Update
 * looks at the buttons first and then hands over to the typed character; the OK button and the
 * Return key both end in Submit. A refused name brings up a message and leaves the entry open with
 * its text, while an accepted one closes the entry and the profile menu and opens the main menu.
 */
#include "screens/dialogs/EnterTextMenu.h"

#include "engine/app/Timer.h"
#include "engine/input/KVR_DirectInput.h"
#include "engine/render/Renderer.h"
#include "engine/sound/SoundManager.h"
#include "platform/KeyCodes.h"
#include "records/ProfileManager.h"
#include "screens/dialogs/DialogInput.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuSelector.h"
#include "screens/menus/MenuSlides.h"

#include <cctype>

CEnterTextMenu::ProfileLoadedFn CEnterTextMenu::s_profileLoaded = nullptr;

namespace
{
// The text cursor's blink, shared by every opening: on for half a second, off for half a second.
float s_blinkTimer = 0.5f;
bool s_blinkVisible = true;
} // namespace

// "new", "New" and "NEW" are reserved, "news" is not. Lowering only the first 32 characters is
// enough, since a longer name cannot equal a word of three.
bool IsReservedProfileName(const std::string& name)
{
    std::string lowered = name;
    for (size_t i = 0; i < lowered.size() && i < 32; ++i)
        lowered[i] = char(std::tolower(static_cast<unsigned char>(lowered[i])));
    return lowered == "new";
}

void CEnterTextMenu::SetProfileLoadedHook(ProfileLoadedFn fn)
{
    s_profileLoaded = fn;
}

int CEnterTextMenu::Enter()
{
    CMenu::Enter();
    return 0;
}

int CEnterTextMenu::Update()
{
    CMenu::Update();
    // Return reaches the menu as a typed character (HandleChar), not as an activation.
    const std::string activated = ActivatedNodeName(selector, false);
    if (activated == "OK")
    {
        // Once a profile was created the menu is closed, so this frame's typed character must not
        // be handled any more. A refused name falls through to it.
        if (Submit())
            return 0;
    }
    else if (activated == "Cancel")
    {
        typedText.clear();
        CloseMenuOfType(menuType);
        return 0;
    }
    // Typing and the cursor's blink wait until the menu's animation is over.
    if (!animating)
        HandleChar();
    return 0;
}

bool CEnterTextMenu::HandleChar()
{
    CKVR_DirectInput* in = input ? input : CKVR_DirectInput::GetInstance();
    const char c = in->GetTypedChar();
    // 27 is Escape, 13 Return and 8 Backspace. Escape changes neither the text nor the blink here.
    if (c == 27)
        return false;
    if (c == 13)
    {
        const CMenuNode* sel = selector ? selector->selected : nullptr;
        // Return submits only with OK selected; with another node or nothing selected it cancels
        // the entry.
        if (sel && sel->name == "OK")
        {
            if (Submit())
                return true;
        }
        else
        {
            typedText.clear();
            CloseMenuOfType(menuType);
            return false;
        }
    }
    // Only letters: a profile name holds letters and digits, and the entry keeps to letters.
    const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z';
    // With nine letters typed, a tenth is dropped.
    if ((lower || upper) && typedText.size() < kMaxNameLength)
    {
        const bool shift = in->KeyDown(kKeyLeftShift) || in->KeyDown(kKeyRightShift);
        // Shift forces a capital; without it the letter is kept as it was delivered.
        typedText.push_back(shift ? char(std::toupper(c)) : c);
    }
    if (c == 8 && !typedText.empty())
        typedText.pop_back();

    const float dt = CTimer::GetInstance()->deltaSeconds;
    // The timer runs down from 0.5 while the cursor shows and up from 0 while it is hidden.
    // Passing an end flips the state and puts the timer exactly on that end, where neither test
    // holds, so the next frame counts the other way.
    if (s_blinkTimer > 0.5f)
    {
        s_blinkVisible = true;
        s_blinkTimer = 0.5f;
    }
    else if (s_blinkTimer < 0.0f)
    {
        s_blinkTimer = 0.0f;
        s_blinkVisible = false;
    }
    else
        s_blinkTimer += s_blinkVisible ? -dt : dt;
    if (CMenuNode* cursorNode = GetNode("Cursor"))
    {
        const float alpha = s_blinkVisible ? 1.0f : 0.0f;
        for (float& v : cursorNode->current.colour)
            v = alpha;
    }
    return false;
}

// The tests run in this order because Create already makes the profile: it is reached only by a
// name that is neither empty nor reserved.
bool CEnterTextMenu::Submit()
{
    const char* message = nullptr;
    CProfileManager* profiles = CProfileManager::GetInstance();
    if (typedText.empty())
        message = "Please enter a user name.";
    else if (IsReservedProfileName(typedText))
        message = "You can't create a profile with that name.";
    else if (!profiles->Create(typedText.c_str()))
        message = "A user with that name already exists.";
    if (message)
    {
        // Loaded where it plays: the menu is entered once at start-up, and every state switch
        // since then has unloaded all sounds.
        if (sound)
        {
            changeOptSound = sound->Load("Resource\\Sound\\Effect\\Menu\\M_SFX_ChangeOpt.ogg", false, false, false,
                                         false, 5.0f, false);
            sound->Play(changeOptSound, 0.0, 0.0, 0.0);
        }
        if (CMenuManager::Exists())
            CMenuManager::GetInstance()->ShowConfirm(message, CONFIRM_OK_ONLY, 512.0f, 384.0f);
        return false;
    }
    CMenuManager* manager = CMenuManager::GetInstance();
    auto* list = dynamic_cast<CMenuSlides*>(manager->GetProfileMenuNode("Profiles"));
    if (list)
    {
        list->AddSlide(typedText);
        // The new name becomes the current slide, so GetCurrentSlide below returns it: with three
        // slides before, its index is 3.
        list->currentSlide = int32_t(list->slideTexts.size()) - 1;
    }
    // Copied first, because closing the menu and the clear below empty typedText before Load needs
    // the name.
    const std::string created = typedText;
    manager->CloseMenu(menuType);
    typedText.clear();
    profiles->Load(list ? list->GetCurrentSlide().c_str() : created.c_str());
    manager->CloseMenu(MENU_PROFILE);
    if (s_profileLoaded)
        s_profileLoaded();
    manager->OpenMenu(MENU_MAIN);
    return true;
}

int CEnterTextMenu::Render()
{
    CRenderer* r = GetRenderer();
    const float width = r ? float(r->MeasureText(typedText.c_str())) : 0.0f;
    CMenuNode* cursorNode = GetNode("Cursor");
    MenuDrawState saved;
    if (cursorNode)
    {
        // The shift applies to this one drawing and is taken back afterwards; otherwise the cursor
        // would drift further every frame. A text 85 wide moves it right by 22 + 42 = 64.
        saved = cursorNode->current;
        cursorNode->current.position[0] = saved.position[0] + 22.0f + float(Trunc(width / 2.0f));
        cursorNode->current.position[1] = saved.position[1] - 10.0f;
    }
    CMenu::Render();
    if (cursorNode)
        cursorNode->current = saved;
    // Drawn after the menu's nodes, so the text lies on top of them.
    if (CMenuNode* field = GetNode("EnterTextField"); field && r)
        r->DrawText(typedText.c_str(), field->current.position[0], field->current.position[1], 17.5f, 1.0f, 1.0f,
                    1.0f, 1.0f, true, false);
    return 0;
}

int CEnterTextMenu::Exit()
{
    // The next opening starts with an empty name.
    typedText.clear();
    CMenu::Exit();
    return 0;
}

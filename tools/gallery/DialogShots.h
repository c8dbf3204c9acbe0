// The gallery's dialog pictures: the message box, the name entry, an options page, the upgrade
// shop on its character page and the help overlay, each loaded from the game's menu file by the
// menu manager and drawn by it on a dark ground, as a player sees them.
#pragma once

#include "Capture.h"

#include "engine/app/Timer.h"
#include "engine/render/Renderer.h"
#include "records/ProfileManager.h"
#include "screens/dialogs/HelpOverlay.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuSelector.h"

#include <cstdio>
#include <string>

namespace gallery
{

// Draws the open menus and writes OUT_DIR/<name>.tga; false when the picture could
// not be written or nothing but the ground shows.
inline bool ShootOpenMenus(CRenderer& renderer, CMenuManager& m, const std::string& outDir, const std::string& name)
{
    CTimer::GetInstance()->deltaSeconds = 0.1f;
    for (int i = 0; i < 12; ++i)
    {
        for (CMenu* menu : m.menus)
            if (menu && menu->active)
                menu->CMenu::Update();
        if (m.optionsMenu)
            m.optionsMenu->CMenu::Update();
    }
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    glClearColor(0.16f, 0.05f, 0.06f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderer.Begin2D();
    m.Render();
    if (m.optionsMenu && name.rfind("dialog_options", 0) == 0)
        m.optionsMenu->Render();
    renderer.End2D();
    const std::vector<uint8_t> bgr = ReadBackBuffer();
    size_t lit = 0;
    for (size_t i = 0; i < bgr.size(); i += 3)
        lit += bgr[i] + bgr[i + 1] + bgr[i + 2] > 60;
    const bool written = WriteTGAFile(outDir + "/" + name + ".tga", kWidth, kHeight, bgr.data());
    if (!written || lit < 1000)
    {
        std::fprintf(stderr, "hkgallery: %s %s\n", name.c_str(), written ? "shows nothing" : "not written");
        return false;
    }
    return true;
}

// Returns the number of failures.
inline int ShootDialogs(CRenderer& renderer, const std::string& outDir)
{
    int failures = 0;
    CProfileManager::GetInstance()->Init();
    CProfileManager::GetInstance()->current.points = 4200;
    // Only the dialogs' own files: a missing file of another menu would stop on its message box.
    CMenuManager* m = CMenuManager::GetInstance();
    m->renderer = &renderer;
    m->selector = new CMenuSelector();
    m->selector->Init(true);
    const int options = m->LoadMenuFile("Resource\\Data\\Menu\\Options.xml", MENU_OPTIONS);
    if (options >= 0)
    {
        m->optionsMenu = static_cast<COptionsMenu*>(m->menus[size_t(options)]);
        m->menus.erase(m->menus.begin() + options);
        m->optionsMenu->SetActive(true);
    }
    const struct
    {
        const char* path;
        int32_t type;
    } files[] = {{"Resource\\Data\\Menu\\Confirm.xml", MENU_CONFIRM},
                 {"Resource\\Data\\Menu\\EnterText.xml", MENU_ENTER_TEXT},
                 {"Resource\\Data\\Menu\\UpgradeMenu.xml", MENU_UPGRADE},
                 {"Resource\\Data\\Menu\\HelpMenu.xml", MENU_HELP}};
    for (const auto& f : files)
        *MenuIndexOfType(f.type) = m->LoadMenuFile(f.path, f.type);

    m->ShowConfirm("Are you sure you want to reset your upgrades?", CONFIRM_YES_NO, 512, 384);
    failures += !ShootOpenMenus(renderer, *m, outDir, "dialog_confirm");
    m->CloseMenu(MENU_CONFIRM);

    m->OpenMenu(MENU_ENTER_TEXT);
    if (auto* entry = dynamic_cast<CEnterTextMenu*>(m->MenuOfType(MENU_ENTER_TEXT)))
        entry->typedText = "Bertram";
    failures += !ShootOpenMenus(renderer, *m, outDir, "dialog_enter_text");
    m->CloseMenu(MENU_ENTER_TEXT);

    if (COptionsMenu* options = m->optionsMenu)
    {
        // As a host's Options submenu shows it: the page list and one page.
        for (auto& entry : options->nodes)
            entry.second->SetShown(false);
        options->SetChildrenShown(options->GetNode("Root"), true);
        const struct
        {
            const char* page;
            const char* shot;
        } pages[] = {{"SoundOptions", "dialog_options"}, {"KeyboardOptions", "dialog_options_keyboard"}};
        for (const auto& p : pages)
        {
            options->SetChildrenShown(options->GetNode(p.page), true);
            failures += !ShootOpenMenus(renderer, *m, outDir, p.shot);
            options->SetChildrenShown(options->GetNode(p.page), false);
        }
        options->SetChildrenShown(options->GetNode("Root"), false);
    }

    if (auto* shop = dynamic_cast<CUpgradeMenu*>(m->MenuOfType(MENU_UPGRADE)))
    {
        shop->RefreshUpgradeLabels(false);
        m->OpenMenu(MENU_UPGRADE);
        m->selector->Select(shop->GetNode("Character"));
        m->selector->OpenSubmenu();
        m->selector->Select(shop->GetNode("BuyUpgrade1"));
        failures += !ShootOpenMenus(renderer, *m, outDir, "dialog_upgrade");
        m->CloseMenu(MENU_UPGRADE);
    }

    if (CMenu* help = m->MenuOfType(MENU_HELP))
    {
        m->OpenMenu(MENU_HELP);
        HelpSituation s;
        s.levelRunning = true;
        s.level = 3;
        s.numWaves = 12;
        s.wave = 4;
        FillHelpTexts(*help, s);
        failures += !ShootOpenMenus(renderer, *m, outDir, "dialog_help");
        m->CloseMenu(MENU_HELP);
    }
    m->Shutdown();
    delete m;
    delete CProfileManager::GetInstance();
    return failures;
}

} // namespace gallery

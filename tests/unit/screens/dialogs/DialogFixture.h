// The dialogs' tests: the game's own menu files from the run directory, loaded by the manager in a
// working directory of the test's own (profiles and option files land there), fake textures.
#pragma once

#include "records/AchievementManager.h"
#include "records/ProfileManager.h"
#include "records/StatsManager.h"
#include "support/TempWorkDir.h"
#include "unit/screens/menus/MenuFixture.h"

#include <filesystem>

namespace dialogtest
{
using namespace menutest;

inline uint32_t NoTexture(const char*)
{
    return 0;
}
inline void NoRelease(uint32_t) {}

class DialogTest : public MenuTest
{
  protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        std::filesystem::create_directories("Resource/Data/Objects");
        std::filesystem::create_directories("Resource/Data/Profiles");
        std::filesystem::copy_file(std::string(HK_RUN_DIR) + "/Resource/Data/Objects/UpgradeInfo.hku",
                                   "Resource/Data/Objects/UpgradeInfo.hku");
        CAchievementManager::SetTextureHooks(NoTexture, NoRelease);
        CStatsManager::GetInstance()->ResetStats();
        ASSERT_TRUE(CProfileManager::GetInstance()->Init());
        m = CMenuManager::GetInstance();
        m->Initialize();
    }
    void TearDown() override
    {
        MenuTest::TearDown();
        delete CProfileManager::GetInstance();
        delete CAchievementManager::GetInstance();
        delete CStatsManager::GetInstance();
        CAchievementManager::SetTextureHooks(nullptr, nullptr);
    }

    // Loads one of the game's menu files as its type; the menu, or null.
    CMenu* LoadGameMenu(const char* file, int32_t type)
    {
        const int i = m->LoadMenuFile(std::string(HK_RUN_DIR) + "/Resource/Data/Menu/" + file, type);
        if (i < 0)
            return nullptr;
        if (int* index = MenuIndexOfType(type))
            *index = i;
        return m->menus[size_t(i)];
    }

    // One frame of scripted input through the manager.
    void Frame(const Input& f)
    {
        Script(f);
        m->Update();
    }

    // Runs frames without input until the open menus have finished animating in.
    void Settle()
    {
        SetDt(0.1f);
        for (int i = 0; i < 12; ++i)
            Frame({});
    }

    TempWorkDir dir;
    CMenuManager* m = nullptr;
};

} // namespace dialogtest

// The progress bars of the menu files as a player sees them, with the pictures the content tool
// wrote: every bar's fill lies inside its back, the arrows sit just outside the back's ends, no
// picture of the node itself is drawn over the fill, and no caption or value of the same page is
// centred under the bar. A bar laid out for a fill of another width shows all of these at once.
#include "gltools/GLTools.h"
#include "screens/menus/MenuProgressBar.h"
#include "unit/screens/menus/MenuFixture.h"

#include <algorithm>
#include <cmath>
#include <sys/stat.h>

using namespace menutest;

namespace
{
const char* const kUi = "Resource\\Texture\\UI\\";
const char* const kBarPictures[] = {"M_TEX_ProgressFill.tga", "M_TEX_ProgressBack.tga", "M_TEX_ArrowLeft.tga",
                                    "M_TEX_ArrowRight.tga", "M_TEX_ProgressSegment.tga"};
// The files whose pages hold bars.
const char* const kFilesWithBars[] = {"Options.xml", "MainMenu.xml", "UpgradeMenu.xml"};

std::string RunPath(std::string gamePath)
{
    std::replace(gamePath.begin(), gamePath.end(), '\\', '/');
    return std::string(HK_RUN_DIR) + "/" + gamePath;
}

bool FileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

class MenuBarLayout : public MenuTest
{
  protected:
    // The fake texture cache answers the real pictures' sizes.
    bool UseRealSizes()
    {
        for (const char* name : kBarPictures)
        {
            const TgaImage image = ReadTGA(RunPath(std::string(kUi) + name));
            if (!image.Valid())
                return false;
            Textures().sizeOfPath[std::string(kUi) + name] = {image.width, image.height};
        }
        return true;
    }
};

// The nodes listed beside the bar in any children list: the bar's page.
std::vector<const CMenuNode*> PageOf(const CMenu* menu, const std::string& bar)
{
    std::vector<const CMenuNode*> page;
    for (const auto& entry : menu->nodes)
    {
        const auto& names = entry.second->childNames;
        if (std::find(names.begin(), names.end(), bar) == names.end())
            continue;
        for (const std::string& n : names)
            if (const CMenuNode* node = menu->GetNode(n); node && n != bar &&
                                                          std::find(page.begin(), page.end(), node) == page.end())
                page.push_back(node);
    }
    return page;
}
} // namespace

TEST_F(MenuBarLayout, TheDefaultArrowsSitJustOutsideTheBackAndTheFillInsideIt)
{
    if (!UseRealSizes())
        GTEST_SKIP() << "the content tool has not written the bar pictures";
    const auto& size = Textures().sizeOfPath;
    const auto fill = size.at(std::string(kUi) + "M_TEX_ProgressFill.tga");
    const auto back = size.at(std::string(kUi) + "M_TEX_ProgressBack.tga");
    const auto arrow = size.at(std::string(kUi) + "M_TEX_ArrowLeft.tga");
    const auto mark = size.at(std::string(kUi) + "M_TEX_ProgressSegment.tga");
    EXPECT_LT(fill.first, back.first);
    EXPECT_LT(fill.second, back.second);
    // The fill starts at the back's left end, not somewhere inside or before it.
    EXPECT_LE(back.first - fill.first, 24);
    const float arrowInner = float(CMenuProgressBar::kDefaultArrowOffset) - float(arrow.first) * 0.5f;
    EXPECT_GE(arrowInner, float(back.first) * 0.5f) << "an arrow over the back";
    EXPECT_LE(arrowInner - float(back.first) * 0.5f, 12.0f) << "an arrow far from the back's end";
    // A mark is drawn 17 pixels left of its step: its picture is centred on the step.
    EXPECT_EQ(mark.first, 34);
}

TEST_F(MenuBarLayout, EveryBarOfEveryPageFitsItsBackAndLeavesItsNeighboursFree)
{
    if (!UseRealSizes())
        GTEST_SKIP() << "the content tool has not written the bar pictures";
    CMenuManager* m = CMenuManager::GetInstance();
    int bars = 0;
    for (const char* file : kFilesWithBars)
    {
        const std::string path = std::string("Resource/Data/Menu/") + file;
        if (!FileExists(path))
            continue;
        Messages().clear();
        const int i = m->LoadMenuFile(path, MENU_PAUSE);
        ASSERT_GE(i, 0) << file;
        const CMenu* menu = m->menus[size_t(i)];
        for (const auto& entry : menu->nodes)
        {
            const auto* bar = dynamic_cast<const CMenuProgressBar*>(entry.second);
            if (!bar)
                continue;
            ++bars;
            const std::string where = std::string(file) + " " + bar->name;
            ASSERT_GE(bar->fill.textureId, 0) << where;
            const MenuDrawState& state = bar->GetFinalState();
            const float x = state.position[0], y = state.position[1];
            const float sx = state.scale[0], sy = state.scale[1];
            EXPECT_LT(bar->sprite.textureId, 0) << where << ": a picture of its own is drawn over the fill";
            EXPECT_LE(bar->fill.halfWidth, bar->back.halfWidth) << where;
            EXPECT_LE(bar->fill.halfHeight, bar->back.halfHeight) << where;
            // The value maps to the whole fill: a full bar fills every pixel of it.
            EXPECT_EQ(bar->barWidth, bar->fill.width) << where;
            float reach = bar->back.halfWidth * sx;
            if (bar->selectable)
            {
                const float inner = (float(bar->arrowOffset) - bar->leftArrow.halfWidth) * sx;
                EXPECT_GE(inner, bar->back.halfWidth * sx) << where << ": an arrow over the back";
                reach = (float(bar->arrowOffset) + bar->rightArrow.halfWidth) * sx;
            }
            const float band = std::max(bar->back.halfHeight, bar->leftArrow.halfHeight) * sy;
            for (const CMenuNode* other : PageOf(menu, bar->name))
            {
                if (other->GetText().empty())
                    continue;
                const MenuDrawState& o = other->GetFinalState();
                const bool sameRow = std::fabs(o.position[1] - y) < band + 6.0f;
                const bool under = std::fabs(o.position[0] - x) <= reach;
                EXPECT_FALSE(sameRow && under) << where << " covers " << other->name;
            }
        }
    }
    if (bars == 0)
        GTEST_SKIP() << "no menu file with bars yet";
}

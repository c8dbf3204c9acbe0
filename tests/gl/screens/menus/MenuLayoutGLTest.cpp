// Every menu file as a player sees it, in every page the selector can open, with the real font
// metrics and the content tool's pictures: what the renderer draws (its draw log) must stay on the
// screen, texts must not touch each other, nothing is written over another node's button or over an
// arrow, and a text on a panel lies wholly inside its frame. The labels hold the longest texts
// they can be given: nine-letter names of the widest letter, the shop's prices and gains, every help
// tip, every medal title.
#include "gl/RendererFixture.h"

#include "engine/render/TextureManager.h"
#include "gltools/GLTools.h"
#include "engine/app/GameConfig.h"
#include "engine/input/KVR_DirectInput.h"
#include "platform/Platform.h"
#include "records/AchievementManager.h"
#include "records/StatsManager.h"
#include "records/ProfileManager.h"
#include "screens/dialogs/EnterTextMenu.h"
#include "screens/dialogs/HelpOverlay.h"
#include "screens/dialogs/UpgradeMenu.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuSelector.h"
#include "screens/menus/MenuSlides.h"
#include "screens/states/StatsScreens.h"
#include "support/TempWorkDir.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace
{
constexpr float kScreenW = 1024.0f, kScreenH = 768.0f;
// Two texts closer than this read as one ("GravedigrNew").
constexpr float kTextGap = 3.0f;
// A panel's painted frame: a text inside a panel keeps this far from its edge.
constexpr float kPanelFrame = 6.0f;

struct Box
{
    float left, bottom, right, top;
    bool Overlaps(const Box& o, float gap = 0.0f) const
    {
        return left < o.right + gap && o.left < right + gap && bottom < o.top + gap && o.bottom < top + gap;
    }
    bool Inside(const Box& o, float margin) const
    {
        return left >= o.left + margin && right <= o.right - margin && bottom >= o.bottom + margin &&
               top <= o.top - margin;
    }
    bool Contains(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
    std::string ToString() const
    {
        std::ostringstream o;
        o << "[" << left << ".." << right << " x " << bottom << ".." << top << "]";
        return o.str();
    }
    float Area() const { return std::max(0.0f, right - left) * std::max(0.0f, top - bottom); }
};

std::ostream& operator<<(std::ostream& os, const Box& b)
{
    return os << b.ToString();
}

enum class Role
{
    Text,
    Button,  // a button's own picture
    Arrow,   // a slides' or bar's arrow
    Panel,   // a frame's picture smaller than the screen: texts that start on it stay on it
    Ground,  // whole-screen pictures, bars' backs and fills, slides' pictures
    Selector // the selection bar and the cursor
};

struct Item
{
    Role role;
    Box box;
    std::string owner;
    std::string text;
    std::string colour;
    std::array<float, 4> rgba{};
};

// Relative luminance of an sRGB colour of 0-255 channels, and the contrast ratio of two.
double Luminance(double r, double g, double b)
{
    auto lin = [](double c) {
        c /= 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
double Contrast(double l1, double l2)
{
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}
// The ratio readable text needs on its background.
constexpr double kReadableContrast = 4.5;

// The part of a picture that is not fully clear, in its own pixels (origin bottom left), cached by path.
Box OpaqueBounds(const TextureRecord& record)
{
    static std::map<std::string, Box> cache;
    auto it = cache.find(record.path);
    if (it != cache.end())
        return it->second;
    std::string path = record.path;
    std::replace(path.begin(), path.end(), '\\', '/');
    const TgaImage image = ReadTGA(path);
    Box b{0, 0, float(record.width), float(record.height)};
    if (image.Valid() && image.bitsPerPixel == 32 && image.width == record.width && image.height == record.height)
    {
        int minX = image.width, maxX = -1, minY = image.height, maxY = -1;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3] > 8)
                {
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
        // Rows in file order: a bottom-up file (the usual) starts with the bottom row.
        if (maxX >= 0)
            b = {float(minX), float(minY), float(maxX + 1), float(maxY + 1)};
    }
    cache[record.path] = b;
    return b;
}

class MenuLayoutTest : public gltest::RendererTest
{
  protected:
    void SetUp() override
    {
        RendererTest::SetUp();
        plat::SetMessageSink([](const std::string&, const std::string&, plat::MessageIcon) {});
        SetMenuTextureHooks({});
        // The run directory's content, seen from a folder of the test's own, where the profiles
        // it makes are written.
        namespace fs = std::filesystem;
        const fs::path run = fs::current_path();
        work = std::make_unique<TempWorkDir>();
        fs::create_directories("Resource/Data/Profiles");
        for (const auto& entry : fs::directory_iterator(run / "Resource"))
            if (entry.path().filename() != "Data")
                fs::create_directory_symlink(entry.path(), fs::path("Resource") / entry.path().filename());
        for (const auto& entry : fs::directory_iterator(run / "Resource" / "Data"))
            if (entry.path().filename() != "Profiles")
                fs::create_directory_symlink(entry.path(), fs::path("Resource/Data") / entry.path().filename());
        profiles = CProfileManager::GetInstance();
        profiles->Init();
        m = CMenuManager::GetInstance();
        m->Initialize();
    }

    void TearDown() override
    {
        renderer->drawLog = nullptr;
        CMenuManager::Destroy();
        delete CProfileManager::GetInstance();
        delete CAchievementManager::GetInstance();
        delete CStatsManager::GetInstance();
        plat::SetMessageSink(nullptr);
        RendererTest::TearDown();
        work.reset();
    }

    // The widest letter the name entry takes, nine times: the longest a profile name can look.
    std::string WidestName() const
    {
        char widest = 'A';
        for (char c = 'A'; c <= 'z'; ++c)
            if (std::isalpha(static_cast<unsigned char>(c)) && renderer->glyphWidth[uint8_t(c)] >
                                                                    renderer->glyphWidth[uint8_t(widest)])
                widest = c;
        return std::string(9, widest);
    }

    void Settle()
    {
        CTimer::GetInstance()->deltaSeconds = 0.25f;
        for (int i = 0; i < 12; ++i)
        {
            for (CMenu* menu : m->menus)
                if (menu && menu->active)
                    menu->CMenu::Update();
            if (m->optionsMenu)
                m->optionsMenu->CMenu::Update();
        }
        CTimer::GetInstance()->deltaSeconds = 0.0f;
    }

    Role RoleOf(const DrawnItem& d) const
    {
        if (d.kind == DrawnItem::TEXT)
            return Role::Text;
        if (d.owner == kSelectorBarOwner || d.owner == kCursorOwner)
            return Role::Selector;
        const TextureRecord* record = GetTextureManager()->Find(d.texture);
        if (record && record->path.find("Arrow") != std::string::npos)
            return Role::Arrow;
        const CMenuNode* node = NodeNamed(d.owner);
        if (node && node->nodeType == NODE_BUTTON && node->sprite.textureId == int32_t(d.texture))
            return Role::Button;
        const Box b{d.left, d.bottom, d.right, d.top};
        if (node && node->nodeType == NODE_FRAME && b.Area() < 0.6f * kScreenW * kScreenH)
            return Role::Panel;
        return Role::Ground;
    }

    const CMenuNode* NodeNamed(const std::string& name) const
    {
        for (CMenu* menu : m->menus)
            if (menu)
                if (const CMenuNode* n = menu->GetNode(name))
                    return n;
        return m->optionsMenu ? m->optionsMenu->GetNode(name) : nullptr;
    }

    // What the open menus draw now, as boxes; a picture's box is its painted part. With
    // `withoutText` the texts are left out of the picture (but not of the list).
    std::vector<Item> Draw(bool withoutText = false)
    {
        DrawLog log;
        log.skipText = withoutText;
        renderer->drawLog = &log;
        Clear2D(0, 0, 0);
        m->Render();
        renderer->End2D();
        renderer->drawLog = nullptr;
        std::vector<Item> items;
        for (const DrawnItem& d : log.items)
        {
            std::ostringstream colour;
            colour << d.colour[0] << "," << d.colour[1] << "," << d.colour[2] << "," << d.colour[3];
            Item item{RoleOf(d), {d.left, d.bottom, d.right, d.top}, d.owner, d.text, colour.str()};
            item.rgba = {d.colour[0], d.colour[1], d.colour[2], d.colour[3]};
            if (d.colour[3] <= 0.05f)
                continue; // faded out: nothing a player reads
            if (d.kind == DrawnItem::PICTURE && d.angle == 0.0f)
                if (const TextureRecord* record = GetTextureManager()->Find(d.texture))
                {
                    const Box o = OpaqueBounds(*record);
                    const float sx = (d.right - d.left) / float(record->width);
                    const float sy = (d.top - d.bottom) / float(record->height);
                    if (o.right <= o.left)
                        continue;
                    item.box = {d.left + o.left * sx, d.bottom + o.bottom * sy, d.left + o.right * sx,
                                d.bottom + o.top * sy};
                }
            // The selected node is drawn a second time over the selection bar: once is enough.
            const bool again = std::any_of(items.begin(), items.end(), [&](const Item& i) {
                return i.role == item.role && i.text == item.text && i.owner == item.owner &&
                       std::fabs(i.box.left - item.box.left) < 0.5f && std::fabs(i.box.bottom - item.box.bottom) < 0.5f;
            });
            if (!again)
                items.push_back(item);
        }
        return items;
    }

    // The layout rules over one picture; `where` names the page in the failures.
    void Check(const std::string& where)
    {
        const std::vector<Item> items = Draw();
        ++pagesChecked;
        for (size_t i = 0; i < items.size(); ++i)
        {
            const Item& a = items[i];
            if (a.role == Role::Text)
            {
                const Box screen{0, 0, kScreenW, kScreenH};
                EXPECT_TRUE(a.box.Inside(screen, 0.0f)) << where << ": \"" << a.text << "\" (" << a.owner << ") "
                                                        << a.box << " leaves the screen";
                for (const Item& p : items)
                {
                    // On a panel means all of it inside the frame: a text that reaches into a
                    // panel from outside runs into its frame as much as one that leaves it.
                    if (p.role == Role::Panel && p.box.Overlaps(a.box) && p.box.Area() > a.box.Area())
                    {
                        EXPECT_TRUE(a.box.Inside(p.box, kPanelFrame))
                            << where << ": \"" << a.text << "\" (" << a.owner << ") " << a.box
                            << " runs into the frame of " << p.owner << " " << p.box;
                    }
                }
            }
            for (size_t j = i + 1; j < items.size(); ++j)
            {
                const Item& b = items[j];
                const Item* text = a.role == Role::Text ? &a : b.role == Role::Text ? &b : nullptr;
                const Item* other = text == &a ? &b : &a;
                if (a.role == Role::Text && b.role == Role::Text)
                    EXPECT_FALSE(a.box.Overlaps(b.box, kTextGap))
                        << where << ": \"" << a.text << "\" (" << a.owner << ") " << a.box << " touches \"" << b.text
                        << "\" (" << b.owner << ") " << b.box;
                else if (text && other->role == Role::Button && other->owner != text->owner)
                    EXPECT_FALSE(text->box.Overlaps(other->box))
                        << where << ": \"" << text->text << "\" (" << text->owner << ") " << text->box
                        << " is written over the button of " << other->owner << " " << other->box;
                else if ((a.role == Role::Arrow) != (b.role == Role::Arrow) && a.role != Role::Selector &&
                         b.role != Role::Selector && a.role != Role::Panel && b.role != Role::Panel &&
                         !(a.role == Role::Ground && a.owner != b.owner) &&
                         !(b.role == Role::Ground && a.owner != b.owner))
                {
                    const Item& arrow = a.role == Role::Arrow ? a : b;
                    const Item& under = a.role == Role::Arrow ? b : a;
                    EXPECT_FALSE(arrow.box.Overlaps(under.box))
                        << where << ": an arrow of " << arrow.owner << " " << arrow.box << " covers "
                        << (under.text.empty() ? "a picture" : "\"" + under.text + "\"") << " of " << under.owner
                        << " " << under.box;
                }
            }
        }
    }

    // One frame of mouse input as the input wrapper's reads leave it: a relative motion and, with
    // `click`, button 0 going down.
    static void Mouse(int dx, int dy, bool click)
    {
        CKVR_DirectInput* in = CKVR_DirectInput::GetInstance();
        in->keyEventCount = 0;
        in->mouseEventCount = 0;
        std::fill(std::begin(in->keys), std::end(in->keys), uint8_t(0));
        in->mouseState = plat::MouseState();
        in->mouseState.lX = dx;
        in->mouseState.lY = dy;
        if (click)
        {
            in->mouseEvents[in->mouseEventCount++] = {plat::kMouseButtonOffset, 0x80};
            in->mouseState.rgbButtons[0] = 0x80;
        }
    }

    // Where a focusable node shows: its label or picture; for a bar its back; for slides the
    // slide in the middle slot. Empty when it drew nothing.
    static Box DrawnBox(const std::vector<Item>& items, const CMenuNode& node)
    {
        Box box{0, 0, 0, 0};
        float nearest = 1e9f;
        const float* at = node.current.position;
        if (const auto* slides = dynamic_cast<const CMenuSlides*>(&node); slides && !slides->slotLayout.empty())
            at = slides->slotLayout[size_t(slides->middleSlot)].position;
        for (const Item& i : items)
        {
            if (i.owner != node.name || i.role == Role::Arrow || i.role == Role::Selector)
                continue;
            const float cx = 0.5f * (i.box.left + i.box.right), cy = 0.5f * (i.box.bottom + i.box.top);
            const float d = std::fabs(cx - at[0]) + std::fabs(cy - at[1]);
            if (node.nodeType == NODE_SLIDES || node.nodeType == NODE_PROGRESS_BAR)
            {
                // One piece: the one centred nearest the node's place.
                if (d < nearest)
                {
                    nearest = d;
                    box = i.box;
                }
            }
            else if (box.right <= box.left)
                box = i.box;
            else
                box = {std::min(box.left, i.box.left), std::min(box.bottom, i.box.bottom),
                       std::max(box.right, i.box.right), std::max(box.top, i.box.top)};
        }
        return box;
    }

    // The nodes of the open page the selector can focus: shown, selectable, not an opener of the
    // pages open now.
    std::vector<CMenuNode*> Focusable() const
    {
        std::vector<CMenuNode*> out;
        const auto& nav = m->selector->navList;
        for (CMenuNode* n : m->selector->menu->renderOrder)
            if (n->shown && n->selectable && std::find(nav.begin(), nav.end(), n) == nav.end())
                out.push_back(n);
        return out;
    }

    // Every focusable node: pointed at through the mouse (its middle and just inside each edge of
    // where it is drawn), it takes the focus; clicked there, it is what the click activates.
    void CheckMouse(const std::string& where)
    {
        CGameConfig* config = CGameConfig::GetInstance();
        config->mouseLookX = config->mouseLookY = 0.5f; // one count, one pixel
        const std::vector<Item> items = Draw();
        CMenuSelector* sel = m->selector;
        CMenuNode* before = sel->selected;
        for (CMenuNode* node : Focusable())
        {
            const Box b = DrawnBox(items, *node);
            if (!(b.right > b.left))
            {
                ADD_FAILURE() << where << ": " << node->name << " takes focus but draws nothing";
                continue;
            }
            const float cx = 0.5f * (b.left + b.right), cy = 0.5f * (b.bottom + b.top);
            const float inset = 2.0f;
            const struct
            {
                const char* name;
                float x, y;
            } points[] = {{"middle", cx, cy},
                          {"left edge", b.left + inset, cy},
                          {"right edge", b.right - inset, cy},
                          {"bottom edge", cx, b.bottom + inset},
                          {"top edge", cx, b.top - inset}};
            for (const auto& p : points)
            {
                m->keyCaptureActive = false;
                sel->Deselect();
                for (CMenuNode* n : sel->menu->renderOrder)
                    n->Update(); // the hit boxes of what is not selected follow their content
                const int x = int(std::floor(p.x)), y = int(std::floor(p.y));
                // The last step of the way there comes through the input.
                sel->cursorX = float(x - 4);
                sel->cursorY = float(y + 3);
                Mouse(4, 3, false); // the input's y grows downwards
                sel->Update();
                const std::string at = where + ": " + node->name + " " + b.ToString() + " at its " + p.name + " (" +
                                       std::to_string(x) + ", " + std::to_string(y) + ")";
                EXPECT_EQ(sel->selected, node) << at << ": the mouse over it focuses "
                                               << (sel->selected ? sel->selected->name : std::string("nothing"));
                if (sel->selected != node)
                    continue;
                Mouse(0, 0, true);
                EXPECT_EQ(m->GetActivatedNodeName(), node->name) << at << ": a click there is dropped";
            }
        }
        Mouse(0, 0, false);
        m->keyCaptureActive = false;
        sel->Deselect();
        if (before)
            sel->Select(before);
    }

    // Every focusable node shows its focus: the selection bar under it, or (bars and slides, which
    // the bar leaves alone) a look of its own that differs from its look without focus.
    void CheckFocus(const std::string& where)
    {
        CMenuSelector* sel = m->selector;
        CMenuNode* before = sel->selected;
        for (CMenuNode* node : Focusable())
        {
            sel->Deselect();
            std::vector<Item> plain = Draw();
            sel->Select(node);
            std::vector<Item> focused = Draw();
            const Box b = DrawnBox(focused, *node);
            bool shows = false;
            for (const Item& i : focused)
                shows = shows || (i.role == Role::Selector && i.owner == kSelectorBarOwner && i.box.Overlaps(b));
            if (!shows)
            {
                // Its own highlight: something of it drawn differently.
                auto own = [&](const std::vector<Item>& items) {
                    std::vector<std::string> v;
                    for (const Item& i : items)
                        if (i.owner == node->name)
                        {
                            std::ostringstream o;
                            o << int(i.role) << i.text << i.box << i.colour;
                            v.push_back(o.str());
                        }
                    return v;
                };
                shows = own(plain) != own(focused);
            }
            EXPECT_TRUE(shows) << where << ": " << node->name << " takes focus and nothing shows it";
        }
        sel->Deselect();
        if (before)
            sel->Select(before);
    }

    // Every text against what lies under it, both read back from the drawn picture: the ground is
    // the page drawn without its texts, averaged over the text's box; the text is the pixel of
    // its box, in the page drawn whole, that stands out most from that ground.
    void CheckContrast(const std::string& where, float faintest = 0.5f)
    {
        const std::vector<Item> items = Draw(true);
        const std::vector<uint8_t> ground = gltest::ReadRect(0, 0, int(kScreenW), int(kScreenH));
        Draw(false);
        const std::vector<uint8_t> whole = gltest::ReadRect(0, 0, int(kScreenW), int(kScreenH));
        for (const Item& t : items)
        {
            if (t.role != Role::Text || t.rgba[3] < faintest)
                continue;
            const int x0 = std::max(0, int(std::ceil(t.box.left))), x1 = std::min(int(kScreenW), int(t.box.right));
            const int y0 = std::max(0, int(std::ceil(t.box.bottom))), y1 = std::min(int(kScreenH), int(t.box.top));
            double groundSum = 0;
            int count = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                {
                    const uint8_t* p = &ground[(size_t(y) * size_t(kScreenW) + size_t(x)) * 4];
                    groundSum += Luminance(p[0], p[1], p[2]);
                    ++count;
                }
            if (count == 0)
                continue;
            const double back = groundSum / count;
            double text = back, best = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                {
                    const uint8_t* p = &whole[(size_t(y) * size_t(kScreenW) + size_t(x)) * 4];
                    const double l = Luminance(p[0], p[1], p[2]);
                    if (std::fabs(l - back) > best)
                    {
                        best = std::fabs(l - back);
                        text = l;
                    }
                }
            EXPECT_GE(Contrast(text, back), kReadableContrast)
                << where << ": \"" << t.text << "\" (" << t.owner << ") reads " << Contrast(text, back)
                << ":1 on its ground";
        }
    }

    // Checks the open page, then every page a selectable node of it opens, depth first.
    void Walk(const std::string& where, int depth = 0)
    {
        if (checks & kLayout)
            Check(where);
        else
            ++pagesChecked;
        if (checks & kMouse)
            CheckMouse(where);
        if (checks & kFocus)
            CheckFocus(where);
        if (checks & kContrast)
        {
            CheckContrast(where);
            // With the focus on each node in turn: the highlight and the text on it.
            CMenuSelector* sel = m->selector;
            CMenuNode* before = sel->selected;
            for (CMenuNode* node : Focusable())
            {
                sel->Select(node);
                CheckContrast(where + " (focus on " + node->name + ")");
            }
            if (before)
                sel->Select(before);
        }
        if (depth > 4 || !m->selector || !m->selector->menu)
            return;
        // What the player can open from here: the selectable nodes of the page open now (the top
        // level's when none is), each with a page of its own.
        CMenu* menu = m->selector->menu;
        const auto& nav = m->selector->navList;
        const CMenuNode* page = nav.empty() ? menu->GetNode("Root") : nav.back();
        std::vector<CMenuNode*> openers;
        if (page)
            for (const std::string& child : page->childNames)
                if (CMenuNode* n = menu->GetNode(child);
                    n && n->shown && n->selectable && !n->childNames.empty() &&
                    std::find(nav.begin(), nav.end(), n) == nav.end())
                    openers.push_back(n);
        for (CMenuNode* n : openers)
        {
            if (std::find(m->selector->navList.begin(), m->selector->navList.end(), n) != m->selector->navList.end())
                continue;
            m->selector->Select(n);
            if (!m->selector->OpenSubmenu())
                continue;
            Settle();
            Walk(where + " > " + n->name, depth + 1);
            m->selector->Select(n);
            m->selector->CloseSubmenu();
            Settle();
        }
    }

    void Open(int32_t type)
    {
        m->OpenMenu(type);
        Settle();
    }

    std::unique_ptr<TempWorkDir> work;
    CProfileManager* profiles = nullptr;
    CMenuManager* m = nullptr;
    int pagesChecked = 0;
    enum
    {
        kLayout = 1,
        kMouse = 2,
        kFocus = 4,
        kContrast = 8
    };
    int checks = kLayout;
};
} // namespace

TEST_F(MenuLayoutTest, TheProfileListWithTheLongestNames)
{
    const std::string name = WidestName();
    for (char last : {'a', 'b', 'c'})
        ASSERT_TRUE(profiles->Create((name.substr(0, 8) + last).c_str()));
    auto* list = dynamic_cast<CMenuSlides*>(m->GetProfileMenuNode("Profiles"));
    ASSERT_NE(list, nullptr);
    list->ClearSlides();
    list->AddSlide("New");
    for (char last : {'a', 'b', 'c'})
        list->AddSlide(name.substr(0, 8) + last);
    Open(MENU_PROFILE);
    for (int turn = 0; turn < 4; ++turn)
    {
        Check("profiles, slide " + std::to_string(turn));
        list->SlideRight();
        Settle();
    }
    EXPECT_GE(pagesChecked, 4);
}

TEST_F(MenuLayoutTest, TheMainMenuAndEveryPageItOpens)
{
    ASSERT_TRUE(profiles->Create(WidestName().c_str()));
    profiles->Load(WidestName().c_str());
    BuildProfileStatsScreen();
    RefreshMenus();
    Open(MENU_MAIN);
    Walk("main");
    // Every medal's title and text in the middle slot.
    if (auto* icons = dynamic_cast<CMenuSlides*>(m->MenuOfType(MENU_MAIN)->GetNode("UserMedalsIconSlide")))
    {
        m->selector->Select(m->MenuOfType(MENU_MAIN)->GetNode("Medals"));
        ASSERT_TRUE(m->selector->OpenSubmenu());
        Settle();
        for (int32_t i = 0; i < std::max(icons->GetSlideCount(), int32_t(icons->slideTextures.size())); ++i)
        {
            Check("medal " + std::to_string(i));
            icons->SlideRight();
            Settle();
        }
    }
    EXPECT_GE(pagesChecked, 8);
}

// Every medal's page, a won medal and the locked ones: the title, dimmed when locked, and the
// text read at 4.5:1 on the page.
TEST_F(MenuLayoutTest, EveryMedalReadsOnItsPage)
{
    ASSERT_TRUE(profiles->Create("Gravedigr"));
    profiles->Load("Gravedigr");
    CAchievementManager* achievements = CAchievementManager::GetInstance();
    achievements->BuildTable();
    ASSERT_FALSE(achievements->titlesInOrder.empty());
    achievements->byTitle[achievements->titlesInOrder.front()].unlocked = true;
    BuildProfileStatsScreen();
    RefreshMenus();
    Open(MENU_MAIN);
    auto* icons = dynamic_cast<CMenuSlides*>(m->MenuOfType(MENU_MAIN)->GetNode("UserMedalsIconSlide"));
    ASSERT_NE(icons, nullptr);
    m->selector->Select(m->MenuOfType(MENU_MAIN)->GetNode("Medals"));
    ASSERT_TRUE(m->selector->OpenSubmenu());
    Settle();
    const size_t medals = icons->slideTextures.size();
    ASSERT_EQ(medals, achievements->titlesInOrder.size());
    for (size_t i = 0; i < medals; ++i)
    {
        CheckContrast("medal " + std::to_string(i), 0.05f);
        icons->SlideRight();
        Settle();
    }
}

TEST_F(MenuLayoutTest, ThePauseMenuAndItsOptions)
{
    Open(MENU_PAUSE);
    Walk("pause");
    EXPECT_GE(pagesChecked, 2);
}

TEST_F(MenuLayoutTest, TheShopWithItsLongestFigures)
{
    ASSERT_TRUE(profiles->Create(WidestName().c_str()));
    auto* shop = dynamic_cast<CUpgradeMenu*>(m->MenuOfType(MENU_UPGRADE));
    ASSERT_NE(shop, nullptr);
    profiles->current.points = 999999;
    shop->RefreshUpgradeLabels(false);
    // The values a fully upgraded player can read: the shop writes them from the running game's
    // player, which a menu test has not got, so each gets the widest figure of its kind.
    for (auto& entry : shop->nodes)
    {
        const std::string& n = entry.first;
        CMenuNode* node = entry.second;
        const bool value = n.size() > 3 && n.compare(n.size() - 3, 3, "Val") == 0 &&
                           n.find("UGVal") == std::string::npos && n != "PlayerHealthVal";
        if (!value)
            continue;
        const std::string old = node->GetText();
        if (old.find('s') != std::string::npos || n.find("Cooldown") != std::string::npos)
            node->SetText("8.88s");
        else if (n == "PlayerSpeedVal" || n == "PlayerJumpVal" || n == "StMineSlowVal")
            node->SetText("88.88");
        else
            node->SetText("888");
    }
    if (CMenuNode* health = shop->GetNode("PlayerHealthVal"))
        health->SetText("888");
    Open(MENU_UPGRADE);
    Walk("shop");
    EXPECT_GE(pagesChecked, 10);
}

TEST_F(MenuLayoutTest, TheHelpInEverySituation)
{
    CMenu* help = m->MenuOfType(MENU_HELP);
    ASSERT_NE(help, nullptr);
    std::vector<HelpSituation> situations(1);
    for (int32_t level = 1; level <= 5; ++level)
    {
        HelpSituation s;
        s.levelRunning = true;
        s.level = level;
        s.wave = 99;
        s.numWaves = 100;
        situations.push_back(s);
    }
    for (int32_t mode : {1, 2, 3, 5})
    {
        HelpSituation s;
        s.levelRunning = true;
        s.mode = mode;
        situations.push_back(s);
    }
    Open(MENU_HELP);
    for (const HelpSituation& s : situations)
    {
        FillHelpTexts(*help, s);
        Check("help, mode " + std::to_string(s.mode) + " level " + std::to_string(s.level) +
              (s.levelRunning ? "" : " (menus)"));
    }
}

TEST_F(MenuLayoutTest, TheDialogsWithTheirLongestTexts)
{
    Open(MENU_ENTER_TEXT);
    if (auto* entry = dynamic_cast<CEnterTextMenu*>(m->MenuOfType(MENU_ENTER_TEXT)))
        entry->typedText = WidestName();
    Settle();
    Check("name entry");
    m->CloseMenu(MENU_ENTER_TEXT);
    for (const char* question : {"Are you sure you want to reset your upgrades?", "Sorry, that key is already bound!",
                                 "Are you sure you want to delete this profile?"})
    {
        m->ShowConfirm(question, CONFIRM_YES_NO, 512, 384);
        Settle();
        Check(std::string("confirm \"") + question + "\"");
        m->CloseMenu(MENU_CONFIRM);
    }
}

TEST_F(MenuLayoutTest, TheLoadingScreensMenu)
{
    Open(MENU_LOADING);
    Walk("loading");
}

// The mouse and the focus over every menu: each page of each menu, walked as above.
class MenuPointingTest : public MenuLayoutTest,
                         public ::testing::WithParamInterface<std::pair<int32_t, int>>
{
};

TEST_P(MenuPointingTest, EveryPage)
{
    const int32_t type = GetParam().first;
    checks = GetParam().second;
    // The pages filled as the game fills them: the profile list, the medals from the achievement
    // table, the statistics pages.
    CAchievementManager::GetInstance()->BuildTable();
    if (type == MENU_PROFILE)
    {
        ASSERT_TRUE(profiles->Create("Gravedigr"));
        if (auto* list = dynamic_cast<CMenuSlides*>(m->GetProfileMenuNode("Profiles")))
        {
            list->ClearSlides();
            list->AddSlide("New");
            list->AddSlide("Gravedigr");
        }
    }
    if (type == MENU_MAIN)
    {
        ASSERT_TRUE(profiles->Create("Gravedigr"));
        profiles->Load("Gravedigr");
        BuildProfileStatsScreen();
        RefreshMenus();
    }
    if (type == MENU_UPGRADE)
    {
        ASSERT_TRUE(profiles->Create("Gravedigr"));
        BuildRoundStatsScreen();
        if (auto* shop = dynamic_cast<CUpgradeMenu*>(m->MenuOfType(MENU_UPGRADE)))
            shop->RefreshUpgradeLabels(false);
    }
    if (type == MENU_HELP)
    {
        Open(MENU_HELP);
        HelpSituation s;
        s.levelRunning = true;
        s.level = 4;
        s.numWaves = 12;
        FillHelpTexts(*m->MenuOfType(MENU_HELP), s);
    }
    else if (type == MENU_CONFIRM)
        m->ShowConfirm("Are you sure you want to reset your upgrades?", CONFIRM_YES_NO, 512, 384);
    else
        Open(type);
    Settle();
    Walk("menu type " + std::to_string(type));
    EXPECT_GE(pagesChecked, 1);
}

std::string PointingName(const ::testing::TestParamInfo<std::pair<int32_t, int>>& info)
{
    static const std::map<int32_t, std::string> names = {
        {MENU_PROFILE, "Profile"}, {MENU_MAIN, "Main"},     {MENU_PAUSE, "Pause"},         {MENU_UPGRADE, "Upgrade"},
        {MENU_LOADING, "Loading"}, {MENU_CONFIRM, "Confirm"}, {MENU_ENTER_TEXT, "EnterText"}, {MENU_HELP, "Help"}};
    const int check = info.param.second;
    return names.at(info.param.first) + (check == 2 ? "Mouse" : check == 4 ? "Focus" : "Contrast");
}

INSTANTIATE_TEST_SUITE_P(
    AllMenus, MenuPointingTest,
    ::testing::Values(std::make_pair(int32_t(MENU_PROFILE), 2), std::make_pair(int32_t(MENU_MAIN), 2),
                      std::make_pair(int32_t(MENU_PAUSE), 2), std::make_pair(int32_t(MENU_UPGRADE), 2),
                      std::make_pair(int32_t(MENU_LOADING), 2), std::make_pair(int32_t(MENU_CONFIRM), 2),
                      std::make_pair(int32_t(MENU_ENTER_TEXT), 2), std::make_pair(int32_t(MENU_PROFILE), 4),
                      std::make_pair(int32_t(MENU_MAIN), 4), std::make_pair(int32_t(MENU_PAUSE), 4),
                      std::make_pair(int32_t(MENU_UPGRADE), 4), std::make_pair(int32_t(MENU_LOADING), 4),
                      std::make_pair(int32_t(MENU_CONFIRM), 4), std::make_pair(int32_t(MENU_ENTER_TEXT), 4),
                      std::make_pair(int32_t(MENU_PROFILE), 8), std::make_pair(int32_t(MENU_MAIN), 8),
                      std::make_pair(int32_t(MENU_PAUSE), 8), std::make_pair(int32_t(MENU_UPGRADE), 8),
                      std::make_pair(int32_t(MENU_LOADING), 8), std::make_pair(int32_t(MENU_CONFIRM), 8),
                      std::make_pair(int32_t(MENU_ENTER_TEXT), 8), std::make_pair(int32_t(MENU_HELP), 8)),
    PointingName);

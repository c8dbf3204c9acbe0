// The menu file loader: elements, defaults, textures and their flags, bad files.
#include "screens/menus/MenuButton.h"
#include "screens/menus/MenuProgressBar.h"
#include "screens/menus/MenuSlides.h"
#include "unit/screens/menus/MenuFixture.h"

using namespace menutest;

namespace
{
std::string Menu(const std::string& body)
{
    return "<?xml version=\"1.0\"?>\n<Menu>\n" + body + "</Menu>\n";
}

// Finds the first recorded load of a path, or null when the loader never asked for it. FakeLoad
// records every request, repeats included, so the flags seen are those of the earliest one. The
// pointer goes into the loads vector: use it before another menu is loaded, since a new record can
// move the elements.
const TextureLoad* FindLoad(const std::string& path)
{
    for (const TextureLoad& l : Textures().loads)
        if (l.path == path)
            return &l;
    return nullptr;
}

// Adds nothing to the fixture but its own suite name, which WriteMenu puts in front of every file
// name.
class MenuLoaderTest : public MenuTest
{
};
} // namespace

// One frame with every common element filled in. The first state sets all its parts and the second
// only a time, and the values differ from each other so that a mixed-up axis or channel shows.
TEST_F(MenuLoaderTest, ReadsEveryFieldOfAFrame)
{
    CMenu* menu = Load(Menu(R"(
  <Node>
    <Name>  Title </Name>
    <Type>Frame</Type>
    <Texture name="M_TEX_Title.tga"/>
    <Text>Hollow:Keep</Text>
    <Selectable>true</Selectable>
    <Bindable>true</Bindable>
    <Hide>true</Hide>
    <DrawStates num="2">
      <State><Position><x>10</x><y>20.5</y><z>3</z></Position><Color><r>0.5</r><g>0.25</g><b>1</b><a>0.75</a></Color>
             <Scale><x>2</x><y>3</y></Scale><Time>0.5</Time></State>
      <State><Time>1.25s</Time></State>
    </DrawStates>
    <Children><a>Play</a><b>Quit</b></Children>
  </Node>)"));
    // Load gives null when the file was refused; an ASSERT ends the test here, where an EXPECT
    // would go on to dereference it.
    ASSERT_NE(menu, nullptr);
    CMenuNode* n = menu->GetNode("Title");
    ASSERT_NE(n, nullptr) << "names are trimmed";
    EXPECT_EQ(n->nodeType, NODE_FRAME);
    EXPECT_EQ(n->GetText(), "Hollow:Keep");
    EXPECT_TRUE(n->selectable);
    EXPECT_TRUE(n->bindable);
    EXPECT_TRUE(n->hide);
    ASSERT_EQ(n->states.size(), 2u);
    const MenuDrawState& s = n->states[0];
    EXPECT_FLOAT_EQ(s.position[0], 10.0f);
    EXPECT_FLOAT_EQ(s.position[1], 20.5f);
    EXPECT_FLOAT_EQ(s.position[2], 3.0f);
    EXPECT_FLOAT_EQ(s.colour[1], 0.25f);
    EXPECT_FLOAT_EQ(s.colour[3], 0.75f);
    EXPECT_FLOAT_EQ(s.scale[0], 2.0f);
    EXPECT_FLOAT_EQ(s.scale[1], 3.0f);
    EXPECT_FLOAT_EQ(s.scale[2], 1.0f) << "the third scale is always 1";
    EXPECT_FLOAT_EQ(s.time, 0.5f);
    EXPECT_FLOAT_EQ(n->states[1].time, 1.25f) << "the numeric prefix, like atof";
    // The names come from the text of the child elements, in file order; the tags a and b play no
    // part.
    EXPECT_EQ(n->childNames, (std::vector<std::string>{"Play", "Quit"}));
    // No size was set for this picture, so FakeLoad reports its standard 100 by 40, which makes
    // the half height 40 / 2 = 20.
    EXPECT_EQ(n->sprite.width, 100);
    EXPECT_FLOAT_EQ(n->sprite.halfHeight, 20.0f);
    EXPECT_FALSE(n->shown) << "a loaded menu starts hidden";
    EXPECT_FALSE(menu->active);
}

// Eight nodes with as little as possible in each, to pin what the type alone decides: a frame
// cannot be selected, the three other types can, and a node whose type is absent or unknown is
// dropped.
TEST_F(MenuLoaderTest, DefaultsByType)
{
    CMenu* menu = Load(Menu(R"(
  <Node><Type>Frame</Type><Name>F</Name></Node>
  <Node><Type>Button</Type><Name>B</Name></Node>
  <Node><Type>ProgressBar</Type><Name>P</Name></Node>
  <Node><Type>Slides</Type><Name>S</Name></Node>
  <Node><Type>Button</Type><Name>NotSelectable</Name><Selectable>True</Selectable></Node>
  <Node><Name>NoType</Name></Node>
  <Node><Type>frame</Type><Name>WrongCase</Name></Node>
  <Node><Type>Frame</Type></Node>)"));
    ASSERT_NE(menu, nullptr);
    const struct
    {
        const char* name;
        int type;
        // The last case has "True" with a capital: it does not count as true, and it still
        // replaces the button's default, so the result is false rather than the default true.
        bool selectable;
    } cases[] = {{"F", NODE_FRAME, false},
                 {"B", NODE_BUTTON, true},
                 {"P", NODE_PROGRESS_BAR, true},
                 {"S", NODE_SLIDES, true},
                 {"NotSelectable", NODE_BUTTON, false}};
    for (const auto& c : cases)
    {
        CMenuNode* n = menu->GetNode(c.name);
        ASSERT_NE(n, nullptr) << c.name;
        EXPECT_EQ(n->nodeType, c.type) << c.name;
        EXPECT_EQ(n->selectable, c.selectable) << c.name;
        // Without a DrawStates element a node gets no state at all, not a single default one.
        EXPECT_TRUE(n->states.empty()) << c.name;
    }
    EXPECT_EQ(menu->GetNode("NoType"), nullptr);
    EXPECT_EQ(menu->GetNode("WrongCase"), nullptr) << "the type is case-sensitive";
    EXPECT_NE(menu->GetNode(""), nullptr) << "a node without a name has the empty name";
    // Eight nodes in the file less NoType and WrongCase; the nameless one counts.
    EXPECT_EQ(menu->nodes.size(), 6u);
}

TEST_F(MenuLoaderTest, RootCommentsAndRepeats)
{
    // A root that is not Menu gives a menu without nodes.
    CMenu* other = Load("<Screen><Node><Type>Frame</Type><Name>A</Name></Node></Screen>", MENU_PAUSE, "other.xml");
    // Well-formed XML with the wrong root still makes a menu, unlike a parse error, which makes
    // none.
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->nodes.empty());

    CMenu* menu = Load(Menu(R"(
  <!-- the title -->
  <Node><Type>Frame</Type><Name>A</Name><Text>first</Text><Text>second</Text></Node>
  <!-- a comment between nodes -->
  <Other><Node><Type>Frame</Type><Name>Nested</Name></Node></Other>
  <?note an instruction?>
  <Node><Type>Frame</Type><Name>B</Name></Node>
  <Node><Type>Button</Type><Name>A</Name><Text>duplicate</Text></Node>)"));
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->GetNode("A"), nullptr);
    EXPECT_EQ(menu->GetNode("A")->GetText(), "first") << "the first element and the first node of a name win";
    // The later A is a button, so the frame type shows that it neither replaced nor changed the
    // first node.
    EXPECT_EQ(menu->GetNode("A")->nodeType, NODE_FRAME);
    EXPECT_NE(menu->GetNode("B"), nullptr);
    EXPECT_EQ(menu->GetNode("Nested"), nullptr) << "only Node children of the root";
    // The root has three Node children, but the second A is not added to the list, so two remain.
    EXPECT_EQ(menu->nodes.size(), 2u);
}

// The num attribute decides how many states a node has, and the State elements only fill them. A
// vector with the wrong number of children is ignored as a whole, never partly read.
TEST_F(MenuLoaderTest, MissingStatesAndWrongChildCountsGiveDefaults)
{
    CMenu* menu = Load(Menu(R"(
  <Node><Type>Frame</Type><Name>Three</Name>
    <DrawStates num="3"><State><Position><x>5</x><y>6</y><z>7</z></Position><Time>2</Time></State></DrawStates></Node>
  <Node><Type>Frame</Type><Name>Wrong</Name>
    <DrawStates num="1"><State><Position><x>5</x><y>6</y></Position><Color><r>0</r><g>0</g><b>0</b></Color>
      <Scale><x>2</x><y>2</y><z>2</z></Scale></State></DrawStates></Node>
  <Node><Type>Frame</Type><Name>NoNum</Name><DrawStates><State><Time>1</Time></State></DrawStates></Node>
  <Node><Type>Frame</Type><Name>Negative</Name><DrawStates num="-4"><State/></DrawStates></Node>
  <Node><Type>Frame</Type><Name>Huge</Name><DrawStates num="2000000000"><State/></DrawStates></Node>)"));
    ASSERT_NE(menu, nullptr);
    // Comparing with a freshly constructed state keeps the test right if the default position,
    // colour or scale changes; only the time is held to a fixed 0.
    const MenuDrawState defaults;
    auto isDefault = [&](const MenuDrawState& s) {
        return std::equal(s.position, s.position + 3, defaults.position) &&
               std::equal(s.colour, s.colour + 4, defaults.colour) &&
               std::equal(s.scale, s.scale + 3, defaults.scale) && s.time == 0.0f;
    };
    const CMenuNode* three = menu->GetNode("Three");
    ASSERT_EQ(three->states.size(), 3u);
    // Three children are the right count for a position, so this one is read, while the two states
    // without an element keep their defaults.
    EXPECT_FLOAT_EQ(three->states[0].position[2], 7.0f);
    EXPECT_TRUE(isDefault(three->states[1]));
    EXPECT_TRUE(isDefault(three->states[2]));
    const CMenuNode* wrong = menu->GetNode("Wrong");
    ASSERT_EQ(wrong->states.size(), 1u);
    // The counts wanted are three for a position, four for a colour and two for a scale.
    EXPECT_TRUE(isDefault(wrong->states[0])) << "two positions, three colours and three scales are all wrong";
    // A State element is present in both nodes, yet a missing or negative num gives an empty list.
    EXPECT_TRUE(menu->GetNode("NoNum")->states.empty());
    EXPECT_TRUE(menu->GetNode("Negative")->states.empty());
    const size_t huge = menu->GetNode("Huge")->states.size();
    // The node holds one State element, so more than one state proves that the number came from
    // num. Only the upper bound is checked, which leaves the exact cap free to change.
    EXPECT_GT(huge, 1u);
    EXPECT_LE(huge, 64u) << "the count from the file is capped";
}

// Compression is decided by the name of the node, not of the picture: Background and BottomBar go
// uncompressed, and the lower-case background does not match.
TEST_F(MenuLoaderTest, TexturesAreKeptAndCompressedExceptTheFullScreenOnes)
{
    CMenu* menu = Load(Menu(R"(
  <Node><Type>Frame</Type><Name>Background</Name><Texture name="Back.tga"/></Node>
  <Node><Type>Frame</Type><Name>BottomBar</Name><Texture name="Bar.tga"/></Node>
  <Node><Type>Frame</Type><Name>background</Name><Texture name="Lower.tga"/></Node>
  <Node><Type>Frame</Type><Name>NoName</Name><Texture file="Ignored.tga"/></Node>
  <Node><Type>Button</Type><Name>Go</Name><Texture name="Go.tga"/><HoverTexture name="GoHover.tga"/>
    <ClickTexture name="GoClick.tga"/></Node>)"));
    ASSERT_NE(menu, nullptr);
    const struct
    {
        const char* file;
        bool compress;
    } cases[] = {{"Back.tga", false}, {"Bar.tga", false}, {"Lower.tga", true},
                 {"Go.tga", true},    {"GoHover.tga", true}, {"GoClick.tga", true}};
    for (const auto& c : cases)
    {
        const TextureLoad* l = FindLoad(UiPath(c.file));
        ASSERT_NE(l, nullptr) << c.file;
        EXPECT_TRUE(l->keep) << c.file;
        EXPECT_EQ(l->compress, c.compress) << c.file;
    }
    EXPECT_EQ(FindLoad(UiPath("Ignored.tga")), nullptr);
    // Its Texture element has a file attribute where the loader reads name, so nothing is loaded
    // and the id stays at -1.
    EXPECT_EQ(menu->GetNode("NoName")->sprite.textureId, -1);
    auto* go = static_cast<CMenuButton*>(menu->GetNode("Go"));
    // Indexing the map would insert 0 for an unknown path, but the loop above has already asserted
    // that both pictures were loaded, and FakeLoad hands out ids from 1.
    EXPECT_EQ(go->hoverTexture, Textures().ids[UiPath("GoHover.tga")]);
    EXPECT_EQ(go->clickTexture, Textures().ids[UiPath("GoClick.tga")]);
}

TEST_F(MenuLoaderTest, ProgressBarsAndSlides)
{
    // Must come before the load: FakeLoad looks the size up when it first sees a path and keeps
    // that result for the id.
    Textures().sizeOfPath[UiPath("Fill.tga")] = {200, 20};
    CMenu* menu = Load(Menu(R"(
  <Node><Type>ProgressBar</Type><Name>Four</Name><FillTexture name="Fill.tga"/><SegmentTexture name="Mark.tga"/>
    <LabelOffset><x>-40</x><y>12</y></LabelOffset><Segments>4</Segments></Node>
  <Node><Type>ProgressBar</Type><Name>One</Name><FillTexture name="Fill.tga"/><Segments>1</Segments></Node>
  <Node><Type>ProgressBar</Type><Name>Continuous</Name><FillTexture name="Fill.tga"/></Node>
  <Node><Type>ProgressBar</Type><Name>Many</Name><FillTexture name="Fill.tga"/><Segments>99999999</Segments>
    <LabelOffset><x>1</x><y>2</y><z>3</z></LabelOffset></Node>
  <Node><Type>Slides</Type><Name>Profiles</Name><LabelOffset><x>150</x><y>4</y></LabelOffset>
    <DrawStates num="3"><State><Scale><x>1</x><y>0.5</y></Scale><Time>0.1</Time></State>
      <State><Scale><x>1</x><y>1.5</y></Scale><Time>0.2</Time></State><State><Time>0.35</Time></State></DrawStates></Node>)"));
    ASSERT_NE(menu, nullptr);
    auto* four = static_cast<CMenuProgressBar*>(menu->GetNode("Four"));
    EXPECT_EQ(four->segmentCount, 4);
    // Marks stand only between segments, so four segments have three. The fill is 200 wide and 200
    // / 4 = 50, which puts them at 50, 100 and 150.
    ASSERT_EQ(four->marks.size(), 3u);
    EXPECT_FLOAT_EQ(four->marks[0].x, 50.0f);
    EXPECT_FLOAT_EQ(four->marks[2].x, 150.0f);
    EXPECT_FLOAT_EQ(four->labelOffset.x, -40.0f);
    EXPECT_FLOAT_EQ(four->labelOffset.y, 12.0f);
    EXPECT_EQ(four->barWidth, 200);
    EXPECT_NE(four->segmentSprite.textureId, -1);
    auto* one = static_cast<CMenuProgressBar*>(menu->GetNode("One"));
    EXPECT_EQ(one->segmentCount, 1);
    EXPECT_TRUE(one->marks.empty());
    // With a single segment there is no mark, and choosing segment 1 must fill the whole bar.
    one->SetSegment(1);
    EXPECT_FLOAT_EQ(one->value, 1.0f);
    // Leaving out Segments gives 0, which stands for a bar without steps.
    EXPECT_EQ(static_cast<CMenuProgressBar*>(menu->GetNode("Continuous"))->segmentCount, 0);
    auto* many = static_cast<CMenuProgressBar*>(menu->GetNode("Many"));
    EXPECT_LE(many->segmentCount, CMenuProgressBar::kMaxSegments);
    EXPECT_FLOAT_EQ(many->labelOffset.x, 0.0f) << "three children are not an offset";
    // The arrows and back of a bar are kept; those of slides are not.
    EXPECT_TRUE(FindLoad(UiPath("M_TEX_ProgressBack.tga"))->keep);

    auto* slides = static_cast<CMenuSlides*>(menu->GetNode("Profiles"));
    EXPECT_TRUE(slides->states.empty()) << "the states of slides are its slots";
    ASSERT_EQ(slides->slotLayout.size(), 3u);
    // Three slots have their middle at index 1.
    EXPECT_EQ(slides->middleSlot, 1);
    EXPECT_FLOAT_EQ(slides->slideDuration, 0.35f) << "the time of the last state";
    // The largest y scale among the slots, here from the second one; the first has 0.5.
    EXPECT_FLOAT_EQ(slides->maxScaleY, 1.5f);
    // Slides read the same LabelOffset element as bars, but it places their arrows.
    EXPECT_FLOAT_EQ(slides->arrowOffset.x, 150.0f);
    EXPECT_FLOAT_EQ(slides->GetFinalState().position[2], 1.0f) << "slides draw at z 1";
}

// The same XML is loaded as two menu types, so any difference comes from the type. Only the bar
// changes: the button in the upgrade menu stays selectable.
TEST_F(MenuLoaderTest, UpgradeMenuBarsAreNotSelectable)
{
    const std::string xml = Menu("<Node><Type>ProgressBar</Type><Name>Level</Name></Node>"
                                 "<Node><Type>Button</Type><Name>Buy</Name></Node>");
    CMenu* upgrade = Load(xml, MENU_UPGRADE, "up.xml");
    CMenu* main = Load(xml, MENU_MAIN, "main.xml");
    ASSERT_NE(upgrade, nullptr);
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(upgrade->GetNode("Level")->selectable);
    EXPECT_TRUE(upgrade->GetNode("Buy")->selectable);
    EXPECT_TRUE(main->GetNode("Level")->selectable);
    // The type passed to the loader also picks the class that is created.
    EXPECT_NE(dynamic_cast<CUpgradeMenu*>(upgrade), nullptr);
    EXPECT_EQ(main->menuType, MENU_MAIN);
}

// Covers a file that does not parse and one that does not exist. Both return -1 and show exactly
// one message box, and the manager can still load afterwards.
TEST_F(MenuLoaderTest, ABadFileShowsWhereAndMakesNoMenu)
{
    CMenuManager* m = CMenuManager::GetInstance();
    const int before = int(m->menus.size());
    // The closing tag on the third line does not match its opening one, which is the line the box
    // has to report.
    const std::string path = WriteMenu("bad.xml", "<Menu>\n  <Node>\n    <Name>A</Nme>\n  </Node>\n</Menu>\n");
    EXPECT_EQ(m->LoadMenuFile(path, MENU_MAIN), -1);
    EXPECT_EQ(int(m->menus.size()), before);
    ASSERT_EQ(Messages().size(), 1u);
    // A reference into the message list, so it must not be used after the clear further down.
    const std::string& box = Messages()[0];
    // The recorder joins caption and text with a bar, so this checks the caption and the start of
    // the text together. Searching backwards from position 0 can match only at the very start.
    EXPECT_EQ(box.rfind("XML Parse Error|Reason: ", 0), 0u) << box;
    EXPECT_NE(box.find("\nIn File:\t" + path + "\nAt Line:\t\t3\nAt Position:\t"), std::string::npos)
        << "the file is named: " << box;
    // The box ends its report with the offending line itself, indentation included, after an empty
    // line.
    EXPECT_NE(box.find("\n\n    <Name>A</Nme>"), std::string::npos) << box;

    // Emptied so that the count of one below belongs to the missing file alone.
    Messages().clear();
    EXPECT_EQ(m->LoadMenuFile(::testing::TempDir() + "missing.xml", MENU_MAIN), -1);
    ASSERT_EQ(Messages().size(), 1u) << "a missing file is reported too";
    EXPECT_NE(Messages()[0].find("\nIn File:\t" + ::testing::TempDir() + "missing.xml\n"), std::string::npos)
        << Messages()[0];

    // The next file loads into the list as usual.
    EXPECT_NE(Load(Menu("<Node><Type>Frame</Type><Name>A</Name></Node>")), nullptr);
}

// LoadMenuFile returns an index into the menu list, so a freed place is reused and the other menus
// keep their indices.
TEST_F(MenuLoaderTest, ASlotFreedInTheListIsFilledFirst)
{
    CMenuManager* m = CMenuManager::GetInstance();
    const std::string xml = Menu("");
    ASSERT_EQ(m->LoadMenuFile(WriteMenu("a.xml", xml), MENU_MAIN), 0);
    ASSERT_EQ(m->LoadMenuFile(WriteMenu("b.xml", xml), MENU_PAUSE), 1);
    delete m->menus[0];
    // The null is what marks the place as free; deleting the menu alone would leave a dangling
    // pointer in the list.
    m->menus[0] = nullptr;
    // The new menu has another type than the deleted one, so the place is chosen for being empty,
    // not for its type.
    EXPECT_EQ(m->LoadMenuFile(WriteMenu("c.xml", xml), MENU_HELP), 0);
    EXPECT_EQ(m->menus.size(), 2u);
}

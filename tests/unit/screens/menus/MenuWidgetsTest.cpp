// Nodes, buttons, progress bars and slides: animation, hit boxes, values and paging.
#include "screens/menus/MenuButton.h"
#include "screens/menus/MenuProgressBar.h"
#include "screens/menus/MenuSlides.h"
#include "unit/screens/menus/MenuFixture.h"

#include <cmath>

using namespace menutest;

namespace
{
// Builds one keyframe of a node. The time is a point on the node's own timeline, not a length, so
// states at 0, 0.5 and 1 give two stretches of half a second. The scale goes to both axes, and of
// the colour just the alpha is set; what is not written here keeps MenuDrawState's defaults.
MenuDrawState At(float x, float y, float time, float alpha = 1.0f, float scale = 1.0f)
{
    MenuDrawState s;
    s.position[0] = x;
    s.position[1] = y;
    s.colour[3] = alpha;
    s.scale[0] = s.scale[1] = scale;
    s.time = time;
    return s;
}

class WidgetTest : public MenuTest
{
  protected:
    // Advances a node by frames of dt seconds.
    static void Run(CMenuNode& node, float dt, int frames)
    {
        // Update takes no argument, so the frame time has to be set before the loop. Increase and
        // Decrease of a continuous bar read the same value, which is why some tests call SetDt
        // without Run.
        SetDt(dt);
        for (int i = 0; i < frames; ++i)
            node.Update();
    }
};
} // namespace

// Follows one timer over three states. It counts up while the node is shown and down while it is
// hidden, and the picture is interpolated between the two states around it. The frames are chosen
// to hit the middle of a stretch, a step from one pair to the next, and an overshoot at both ends.
TEST_F(WidgetTest, ANodePlaysItsStatesForwardWhenShownAndBackWhenHidden)
{
    CMenuNode node("N");
    node.Init();
    node.AddState(At(0, 0, 0.0f, 0.0f, 1.0f));
    node.AddState(At(100, 50, 0.5f, 1.0f, 2.0f));
    node.AddState(At(300, 50, 1.0f, 0.5f, 1.0f));
    node.SetShown(true);
    EXPECT_TRUE(node.animating);
    // 0.25 s is half of the first stretch, 0 to 0.5 s, so each value is the mean of its two
    // states: alpha (0 + 1) / 2 and scale (1 + 2) / 2.
    Run(node, 0.25f, 1);
    EXPECT_FLOAT_EQ(node.current.position[0], 50.0f) << "halfway between the first two states";
    EXPECT_FLOAT_EQ(node.current.position[1], 25.0f);
    EXPECT_FLOAT_EQ(node.current.colour[3], 0.5f);
    EXPECT_FLOAT_EQ(node.current.scale[0], 1.5f);
    // Interpolating at 0.75 s would already give 200. The frame that changes pairs shows the state
    // between them instead, and movement within the new pair starts a frame later.
    Run(node, 0.5f, 1); // 0.75 s: the index steps to the second pair
    EXPECT_FLOAT_EQ(node.current.position[0], 100.0f) << "the frame that steps forward sits on the state reached";
    // (0.875 - 0.5) / 0.5 is 0.75 of the second stretch, and 100 + 0.75 * 200 = 250.
    Run(node, 0.125f, 1); // 0.875 s
    EXPECT_FLOAT_EQ(node.current.position[0], 250.0f);
    // The sum would be 1.075 s. The timer is cut back to the last state's time, so that a later
    // hide starts counting down from exactly 1.
    Run(node, 0.2f, 1); // past 1 s
    EXPECT_FALSE(node.animating);
    EXPECT_FLOAT_EQ(node.current.position[0], 300.0f);
    EXPECT_FLOAT_EQ(node.stateTimer, 1.0f);

    node.SetShown(false);
    EXPECT_FLOAT_EQ(node.current.position[0], 300.0f) << "hiding starts from the last state";
    // Counting down from 1 to 0.75 s puts the node halfway between 300 and 100.
    Run(node, 0.25f, 1); // 0.75
    EXPECT_TRUE(node.animating);
    EXPECT_FLOAT_EQ(node.current.position[0], 200.0f);
    // Eight frames are 2 s, far more than the 0.75 s left, so the step back to the first pair and
    // the stop at 0 both fall inside this run.
    Run(node, 0.25f, 8);
    EXPECT_FALSE(node.animating);
    EXPECT_FLOAT_EQ(node.current.position[0], 0.0f) << "once below 0 it sits exactly on the first state";
    EXPECT_FLOAT_EQ(node.current.colour[3], 0.0f);
    EXPECT_FLOAT_EQ(node.stateTimer, 0.0f);
}

TEST_F(WidgetTest, FewStatesAndEqualTimes)
{
    CMenuNode none("None");
    none.Init();
    // Without states there is nothing to copy a position from, so it is written by hand and has to
    // survive both SetShown and Update.
    none.current = At(7, 8, 0);
    none.SetShown(true);
    EXPECT_TRUE(none.animating);
    // The animation flag is raised by SetShown even with nothing to play; one update has to clear
    // it, or the node would count as moving for good.
    Run(none, 0.1f, 1);
    EXPECT_FALSE(none.animating);
    EXPECT_FLOAT_EQ(none.current.position[0], 7.0f) << "a node without states never moves";

    CMenuNode one("One");
    one.Init();
    // The only state lies at 0.5 s, yet its position holds from SetShown on, without waiting for
    // the timer to get there.
    one.AddState(At(40, 30, 0.5f));
    one.SetShown(true);
    EXPECT_FLOAT_EQ(one.current.position[0], 40.0f);
    Run(one, 0.1f, 1);
    EXPECT_FALSE(one.animating);
    one.SetShown(false);
    Run(one, 0.1f, 1);
    EXPECT_FLOAT_EQ(one.current.position[0], 40.0f) << "one state: shown or hidden, it sits there";

    CMenuNode same("Same");
    same.Init();
    // All three times are 0, so each pair has a length of 0 and the usual elapsed time over length
    // would be 0 / 0.
    same.AddState(At(0, 0, 0.0f));
    same.AddState(At(10, 0, 0.0f));
    same.AddState(At(20, 0, 0.0f));
    same.SetShown(true);
    // A frame of no time keeps the timer at 0, on the first pair. Factor 1 selects the later state
    // of that pair, hence 10 and not 0.
    Run(same, 0.0f, 1);
    EXPECT_FLOAT_EQ(same.current.position[0], 10.0f) << "equal times interpolate with factor 1, no division by 0";
    // Any time above 0 is past the last state. Three frames leave room for the step to the second
    // pair before the animation ends on the third state.
    Run(same, 0.01f, 3);
    EXPECT_FALSE(same.animating);
    EXPECT_FLOAT_EQ(same.current.position[0], 20.0f);
}

TEST_F(WidgetTest, HitBoxes)
{
    // The texture size is entered under its path before the load below asks for that path; the box
    // is worked out from it.
    Textures().sizeOfPath["pic"] = {200, 50};
    CMenuNode node("Pic");
    node.Init();
    SetSprite(node.sprite, LoadMenuTexture("pic", true, true));
    node.AddState(At(512, 384, 0.0f, 1.0f, 2.0f));
    node.SetShown(true);
    node.Update();
    EXPECT_EQ(node.box.right, -1) << "not selectable: no box";
    EXPECT_FALSE(node.HitTest(512, 384));
    // Changing the flag alone leaves the old box in place: it is Update that builds one, so an
    // update has to follow before HitTest can succeed.
    node.selectable = true;
    node.Update();
    // The scale draws the picture at double size, and the box is the picture as drawn: a box of
    // the picture's own size would drop clicks on the outer half of it.
    EXPECT_EQ(node.box.left, 312);
    // The picture is 200 by 50 at scale 2, centred on (512, 384): 512 - 200 and 512 + 200 across,
    // 384 - 50 and 384 + 50 upwards. Y grows upwards, so top is the larger number.
    EXPECT_EQ(node.box.right, 712);
    EXPECT_EQ(node.box.bottom, 334);
    EXPECT_EQ(node.box.top, 434);
    // The edges belong to the box. Two opposite corners hit, and one pixel beyond the left, right
    // or top edge misses.
    const struct
    {
        int x, y;
        bool hit;
    } points[] = {{312, 334, true}, {712, 434, true}, {311, 384, false}, {713, 384, false}, {512, 435, false}};
    for (const auto& p : points)
        EXPECT_EQ(node.HitTest(p.x, p.y), p.hit) << p.x << "," << p.y;

    // A selected node keeps the box it was given while it moves.
    node.selected = true;
    // A box that does not fit the picture, so that a rebuild by Update would show at once in top
    // and right.
    node.box = {1, 0, 0, 1};
    // The second state gives the node somewhere to go, and hiding and showing it again restarts
    // the animation. After 0.5 s it is halfway to (0, 0), really in motion while the box is
    // checked.
    node.AddState(At(0, 0, 1.0f));
    node.SetShown(false);
    node.SetShown(true);
    Run(node, 0.5f, 1);
    EXPECT_EQ(node.box.top, 1);
    EXPECT_EQ(node.box.right, 1);
}

// Press flips the flag and Release clears it. The third press is there to set it again, so that
// Release has something to clear.
TEST_F(WidgetTest, AButtonPressedTwiceIsNotPressed)
{
    CMenuButton button("B");
    button.Init();
    button.Press();
    EXPECT_TRUE(button.pressed);
    button.Press();
    EXPECT_FALSE(button.pressed);
    button.Press();
    button.Release();
    EXPECT_FALSE(button.pressed);
}

TEST_F(WidgetTest, SegmentedBarSteps)
{
    // The second argument is a width, which lets FilledPixels work without any fill texture.
    CMenuProgressBar bar("Bar", 200.0f);
    bar.segmentCount = 4;
    // A bar of four segments keeps value equal to segment / 4. Steps at either end stay there, and
    // so do direct settings out of range: action 70 asks for segment 7 and gets 4, action -10 asks
    // for -1 and gets 0.
    const struct
    {
        int from;
        int action; // +1 Increase, -1 Decrease, else SetSegment(action / 10)
        int segment;
        float value;
    } cases[] = {{4, +1, 4, 1.0f}, {0, -1, 0, 0.0f}, {2, +1, 3, 0.75f}, {3, -1, 2, 0.5f}, {0, 70, 4, 1.0f},
                 {3, -10, 0, 0.0f}};
    for (const auto& c : cases)
    {
        // Puts the bar on the row's starting segment, so no row depends on where the one before it
        // ended.
        bar.SetSegment(c.from);
        if (c.action == 1)
            bar.Increase();
        else if (c.action == -1)
            bar.Decrease();
        else
            bar.SetSegment(c.action / 10);
        EXPECT_EQ(bar.segment, c.segment) << c.from << " " << c.action;
        EXPECT_FLOAT_EQ(bar.value, c.value) << c.from << " " << c.action;
        // The fill is the value's share of the width cut to whole pixels, for example 200 * 0.75 =
        // 150.
        EXPECT_EQ(bar.FilledPixels(), int(200 * c.value));
    }
    CMenuProgressBar continuous("C", 200.0f);
    // No segmentCount was set, so there is no segment length to turn 3 into a value.
    continuous.SetSegment(3);
    EXPECT_FLOAT_EQ(continuous.value, 0.0f) << "SetSegment on a continuous bar sets 0";
}

TEST_F(WidgetTest, ContinuousBarValues)
{
    CMenuProgressBar bar("Bar", 200.0f);
    // Values are held to 0..1. A nan compares false with both ends, so a clamp made of two
    // comparisons would let it through; it is stored as 0.
    const struct
    {
        float set;
        float stored;
    } values[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}, {std::nanf(""), 0.0f}};
    for (const auto& v : values)
    {
        bar.SetValue(v.set);
        EXPECT_FLOAT_EQ(bar.value, v.stored) << v.set;
    }
    bar.SetValue(0.99f);
    // At half the bar per second this frame adds about 0.033, and 0.99 + 0.033 would pass the end.
    SetDt(1.0f / 15.0f);
    bar.Increase();
    EXPECT_FLOAT_EQ(bar.value, 1.0f) << "ends at 1, not above";
    SetDt(0.5f);
    bar.Decrease();
    EXPECT_FLOAT_EQ(bar.value, 0.75f) << "half the bar per second";
}

// A click is turned into a value by its distance from the left edge of the box divided by the
// width of the box, so the box must have been built by Update first.
TEST_F(WidgetTest, TheMouseSetsTheBarFromItsFill)
{
    Textures().sizeOfPath["fill"] = {200, 20};
    CMenuProgressBar bar("Bar");
    bar.Init();
    bar.SetFillTexture(LoadMenuTexture("fill", true, true));
    bar.AddState(At(500, 300, 0.0f));
    bar.SetShown(true);
    bar.Update();
    // The fill spans 400 to 600; the arrows are 270 pixels either side.
    EXPECT_EQ(bar.box.left, 400);
    EXPECT_EQ(bar.box.right, 600);
    // The arrows are centred at 500 - 270 = 230 and 500 + 270 = 770.
    EXPECT_TRUE(bar.HitLeftArrow(230, 300));
    EXPECT_TRUE(bar.HitRightArrow(770, 300));
    EXPECT_FALSE(bar.HitLeftArrow(500, 300));
    // A value of -1 marks a click outside the fill, which must leave the bar as it was. With
    // segments the click is rounded to a segment: 520 is 120 of 200 pixels along, 0.6 of the bar,
    // which becomes segment 2 of 4 and so 0.5.
    const struct
    {
        int x;
        int segments;
        float value;
    } clicks[] = {{400, 0, 0.0f}, {600, 0, 1.0f}, {450, 0, 0.25f}, {520, 4, 0.5f}, {399, 0, -1.0f}, {601, 0, -1.0f}};
    for (const auto& c : clicks)
    {
        bar.segmentCount = c.segments;
        // 0.6 is a value that no row expects from its click, so an ignored click can be told from
        // one that set something.
        bar.SetValue(0.6f);
        bar.SetFromMouseX(c.x);
        EXPECT_FLOAT_EQ(bar.value, c.value < 0.0f ? 0.6f : c.value) << c.x;
    }
    bar.segmentCount = 4;
    bar.SetFromMouseX(400 + 120); // 60 % along: trunc(2.4 + 0.5)
    EXPECT_EQ(bar.segment, 2);

    CMenuProgressBar bare("Bare", 200.0f);
    bare.SetValue(0.4f);
    bare.SetFromMouseX(100);
    EXPECT_FLOAT_EQ(bare.value, 0.4f) << "a bar without fill ignores the mouse";
}

TEST_F(WidgetTest, SegmentMarksAndScaledFill)
{
    Textures().sizeOfPath["fill"] = {200, 20};
    CMenuProgressBar bar("Bar");
    bar.Init();
    bar.segmentCount = 4;
    // Called before there is a fill, which gives the marks no width to be spread over. The same
    // call after SetFillTexture builds them, so the order of the two matters.
    bar.BuildSegments();
    EXPECT_TRUE(bar.marks.empty()) << "no fill, no marks";
    bar.SetFillTexture(LoadMenuTexture("fill", true, true));
    bar.BuildSegments();
    // Four segments have three borders between them, 200 / 4 = 50 pixels apart, which puts the
    // second one at 100.
    ASSERT_EQ(bar.marks.size(), 3u);
    EXPECT_FLOAT_EQ(bar.marks[1].x, 100.0f);
    EXPECT_FLOAT_EQ(bar.marks[1].y, 3.0f);
    // A fill scaled to no width has one position.
    bar.AddState(At(500, 300, 0.0f, 1.0f, 0.0f));
    bar.SetShown(true);
    // Back to a continuous bar: the value then comes straight from the click and not from a
    // rounded segment.
    bar.segmentCount = 0;
    bar.SetValue(0.5f);
    // The click is on the only pixel of a box without width, where distance over width would be 0
    // / 0. The result is 0 and not nan.
    bar.SetFromMouseX(500);
    EXPECT_FLOAT_EQ(bar.value, 0.0f);
}

namespace
{
// Gives the slide tests a row in which there are more slides than slots, so that slides enter and
// leave at the ends.
class SlidesTest : public WidgetTest
{
  protected:
    // Three slots 100 pixels apart and five text slides.
    void SetUp() override
    {
        WidgetTest::SetUp();
        slides.Init();
        // For a row of slides the states are the places of the slots, at x = 100, 200 and 300, and
        // not points of one movement. That is why they can all carry the same time.
        for (int i = 0; i < 3; ++i)
            slides.AddState(At(100.0f * float(i + 1), 200, 0.4f));
        slides.slideDuration = 0.4f;
        for (const char* t : {"a", "b", "c", "d", "e"})
            slides.AddSlide(t);
        slides.SetShown(true);
        // One short frame ends the animation that SetShown starts, so the tests begin with a row
        // at rest. It also takes 0.01 s off the fade, which the fade test counts on.
        Run(slides, 0.01f, 1);
    }
    // The index of the slide in each slot from left to right, or -1 for a slot with no slide.
    std::vector<int> Shown() const
    {
        std::vector<int> s;
        for (int i = 0; i < 3; ++i)
            s.push_back(slides.TextSlideInSlot(i));
        return s;
    }
    CMenuSlides slides{"Row"};
};
} // namespace

TEST_F(SlidesTest, TheRowWrapsAroundBothWays)
{
    // Slide 0 sits in the middle slot. Its left neighbour would be -1 and wraps to 4, the last of
    // the five.
    EXPECT_EQ(Shown(), (std::vector<int>{4, 0, 1}));
    slides.SlideRight();
    EXPECT_TRUE(slides.animating);
    // 0.2 s is half of the 0.4 s slide. Slot 0 is halfway from 100 to 200, and slot 2 halfway from
    // 300 back to 100.
    Run(slides, 0.2f, 1);
    EXPECT_FLOAT_EQ(slides.slotLooks[0].position[0], 150.0f) << "slot 0's content glides toward slot 1";
    EXPECT_FLOAT_EQ(slides.slotLooks[2].position[0], 200.0f) << "the last slot's content glides to slot 0";
    slides.SlideRight(); // ignored while sliding
    // 0.2 + 0.25 s passes the slide's 0.4 s. Had the second SlideRight been taken, the row would
    // now be on its way to slide 3 instead of resting on 4.
    Run(slides, 0.25f, 1);
    EXPECT_FALSE(slides.animating);
    EXPECT_EQ(slides.currentSlide, 4);
    EXPECT_EQ(Shown(), (std::vector<int>{3, 4, 0}));
    EXPECT_EQ(slides.GetCurrentSlide(), "e");
    EXPECT_FLOAT_EQ(slides.slotLooks[0].position[0], 100.0f) << "each slot back in its own place";

    // SlideLeft is the way up through the indices: the content moves left and the slide on the
    // right comes to the middle.
    slides.SlideLeft();
    Run(slides, 0.5f, 1);
    slides.SlideLeft();
    Run(slides, 0.5f, 1);
    EXPECT_EQ(slides.currentSlide, 1) << "4 -> 0 -> 1";
    EXPECT_EQ(slides.GetSlideCount(), 5);
}

// In a short row the wrap would put one slide into several slots. The offsets kept in this table
// run from -((count - 1) / 2) to count / 2 in whole numbers, so an even count has its extra slide
// on the right: four slides give -1 to 2. A count of 0 hides no slot.
TEST(SlidesRow, ASlideShowsOnceWhenTheRowIsShorterThanTheSlots)
{
    // Offsets from the middle slot, in a row of five slots.
    struct Case
    {
        int32_t count;
        std::vector<int32_t> shown;
    } cases[] = {
        {0, {-2, -1, 0, 1, 2}}, // nothing to repeat
        {1, {0}},
        {2, {0, 1}},
        {3, {-1, 0, 1}},
        {4, {-1, 0, 1, 2}},
        {5, {-2, -1, 0, 1, 2}},
        {9, {-2, -1, 0, 1, 2}},
    };
    for (const Case& c : cases)
    {
        std::vector<int32_t> shown;
        for (int32_t offset = -2; offset <= 2; ++offset)
            if (!CMenuSlides::SlotRepeatsASlide(offset, c.count))
                shown.push_back(offset);
        EXPECT_EQ(shown, c.shown) << c.count << " slides";
    }
}

TEST_F(SlidesTest, WhileTwoSlidesTurnTheOneComingToTheMiddleShows)
{
    // Replaces the fixture's five slides with two for three slots, so that one slot has to be
    // hidden at any moment.
    slides.ClearSlides();
    slides.AddSlide("New");
    slides.AddSlide("Tester");
    auto hidden = [&] {
        std::vector<bool> h;
        for (int32_t i = 0; i < 3; ++i)
            h.push_back(slides.SlotHidden(i, slides.GetSlideCount()));
        return h;
    };
    EXPECT_EQ(hidden(), (std::vector<bool>{true, false, false})) << "at rest: the middle and the right";
    slides.SlideRight();
    // 0.1 s of a 0.4 s slide: the slots are still on their way, and which one is hidden depends on
    // where each is going.
    Run(slides, 0.1f, 1);
    ASSERT_TRUE(slides.animating);
    // The left slot glides into the middle and shows; the right one, which sweeps across to the
    // left, does not.
    EXPECT_EQ(hidden(), (std::vector<bool>{false, false, true}));
    Run(slides, 0.5f, 1);
    EXPECT_FALSE(slides.animating);
    EXPECT_EQ(hidden(), (std::vector<bool>{true, false, false}));
}

TEST_F(SlidesTest, TheArrowsAreKeptLikeEveryMenuPicture)
{
    // Stops the test before loads[0] is read from an empty list. The loads were made while SetUp
    // built the row.
    ASSERT_GE(Textures().loads.size(), 2u);
    for (const TextureLoad& l : Textures().loads)
        EXPECT_TRUE(l.keep) << l.path;
    EXPECT_EQ(Textures().loads[0].path, UiPath("M_TEX_ArrowLeft.tga"));
}

TEST_F(SlidesTest, FadeShowAndEdgeCases)
{
    // The timer runs down: 0.29 is what the single 0.01 s frame of SetUp leaves.
    EXPECT_NEAR(slides.fadeTimer, 0.29f, 1e-6);
    // Moves off slide 0 first, since otherwise the restart by SetShown could not be seen.
    slides.SlideLeft();
    Run(slides, 0.5f, 1);
    slides.SetShown(false);
    slides.SetShown(true);
    EXPECT_EQ(slides.currentSlide, 0) << "showing restarts at slide 0";
    EXPECT_FLOAT_EQ(slides.fadeTimer, CMenuSlides::kFadeSeconds);
    Run(slides, 0.01f, 1);
    EXPECT_EQ(slides.currentSlide, 0) << "the change of shown ends at once, without a step";

    // The node sits on the middle slot and its box does not depend on selectable.
    EXPECT_FLOAT_EQ(slides.current.position[0], 200.0f);
    // The box stays at the middle slot's x of 200 although the node is not selectable; a plain
    // node would have no box in that case.
    slides.selectable = false;
    Run(slides, 0.01f, 1);
    EXPECT_EQ(slides.box.left, 200);

    CMenuSlides single("Single");
    single.Init();
    single.AddState(At(50, 50, 0.0f));
    single.AddSlide("only");
    EXPECT_EQ(single.middleSlot, 0);
    // With one slide the step wraps back to slide 0, and with one slot the content glides to its
    // own place.
    single.SlideRight();
    Run(single, 0.01f, 1);
    EXPECT_FALSE(single.animating) << "a slide of no length ends on the next frame";
    EXPECT_EQ(single.currentSlide, 0);
    EXPECT_FLOAT_EQ(single.slotLooks[0].position[0], 50.0f);

    // Neither slots nor slides: wrapping an index by the number of slides would divide by 0 here.
    // SlideLeft and the updates must get through, and the readers answer with an empty text and
    // -1.
    CMenuSlides empty("Empty");
    empty.Init();
    empty.SlideLeft();
    Run(empty, 0.01f, 2);
    EXPECT_EQ(empty.GetCurrentSlide(), "");
    EXPECT_EQ(empty.TextSlideInSlot(0), -1);
}

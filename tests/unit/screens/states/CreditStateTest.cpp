/*
 * Feeds credit texts to the line reader through a string stream, then drives the scrolling and the
 * photo clock by hand. The scroll offset and the slideshow time are static members of
 * CCreditState, so they outlive each state object; the scroll tests set what they need and put
 * both back to 0 at the end. Advance moves them on, and LineY and PhotoIndex turn them into a
 * height and a photo.
 */
#include "screens/states/CreditState.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> Read(const std::string& text)
{
    std::istringstream in(text);
    return ReadCreditLines(in);
}
} // namespace

TEST(CreditLines, WhatIsShownOfAFile)
{
    const std::string longLine(600, 'x');
    // The longest line that is kept. A carriage return is not counted, but one more character ends
    // the whole text at that line.
    const std::string longest(511, 'y');
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"three ended lines", "one\ntwo\nthree\n", {"one", "two", "three"}},
        {"a last line without a line end is not shown", "one\ntwo", {"one"}},
        {"empty lines are empty slots", "a\n\nb\n", {"a", "", "b"}},
        {"carriage returns before line feeds go", "a\r\nb\r\n", {"a", "b"}},
        {"a line of 600 characters ends the text", "before\n" + longLine + "\nafter\n", {"before"}},
        {"511 characters still fit", longest + "\nnext\n", {longest, "next"}},
        {"511 characters and a carriage return still fit", longest + "\r\nnext\n", {longest, "next"}},
        {"512 characters do not", longest + "z\nnext\n", {}},
        {"an empty file shows nothing", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.text), c.lines) << c.what;
}

TEST(CreditSlideshow, PhotoByTime)
{
    // Each photo lasts 5 s, and the index stays at 12 from 60 s on: 65.5 / 5 would give 13.
    struct Case
    {
        float time;
        int photo;
    } cases[] = {{0.0f, 0}, {4.99f, 0}, {5.0f, 1}, {59.9f, 11}, {60.0f, 12}, {64.9f, 12}, {65.5f, 12}};
    for (const Case& c : cases)
        EXPECT_EQ(CCreditState::PhotoIndex(c.time), c.photo) << c.time;
}

TEST(CreditScroll, LinesRiseAndTheTextStartsOverPastTheTop)
{
    CCreditState state;
    state.lines = {"one", "two", "three"};
    CCreditState::scrollOffset = 0.0f;
    CCreditState::slideshowTime = 0.0f;
    // Line i lies 30 pixels below the one before it: offset - 100 - 30 * i.
    EXPECT_FLOAT_EQ(CCreditState::LineY(0.0f, 0), -100.0f);
    EXPECT_FLOAT_EQ(CCreditState::LineY(0.0f, 2), -160.0f);

    state.Advance(0.5f);
    EXPECT_FLOAT_EQ(CCreditState::scrollOffset, 25.0f);

    // The third line at 770 still scrolls; once above it, the text restarts from below.
    CCreditState::scrollOffset = 930.0f;
    // The third line is at 930 - 160 = 770. This frame moves it to 775, and the next one starts
    // over, so the check comes before the move.
    state.Advance(0.1f);
    EXPECT_FLOAT_EQ(CCreditState::scrollOffset, 935.0f);
    state.Advance(0.1f);
    EXPECT_FLOAT_EQ(CCreditState::scrollOffset, 0.0f);

    // The slideshow runs to 65 s, then starts over on the frame after it passed.
    CCreditState::slideshowTime = 64.95f;
    state.Advance(0.1f);
    EXPECT_GT(CCreditState::slideshowTime, 65.0f);
    state.Advance(0.1f);
    EXPECT_FLOAT_EQ(CCreditState::slideshowTime, 0.0f);
    CCreditState::scrollOffset = 0.0f;
    CCreditState::slideshowTime = 0.0f;
}

TEST(CreditScroll, WithoutLinesTheOffsetKeepsGrowing)
{
    CCreditState state;
    // There is no last line whose height could trigger the restart.
    CCreditState::scrollOffset = 5000.0f;
    state.Advance(1.0f);
    EXPECT_FLOAT_EQ(CCreditState::scrollOffset, 5050.0f);
    CCreditState::scrollOffset = 0.0f;
    CCreditState::slideshowTime = 0.0f;
}

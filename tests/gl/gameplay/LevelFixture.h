// A GL test that plays levels: the renderer as the game sets it up, and around each test the
// services a level start needs with a profile of the test's own (see levelrun::StartServices).
#pragma once

#include "gl/RendererFixture.h"
#include "gl/gameplay/LevelRunner.h"

namespace gltest
{

class LevelTest : public RendererTest
{
  protected:
    explicit LevelTest(const char* profileName) : profile(profileName) {}

    void SetUp() override
    {
        RendererTest::SetUp();
        levelrun::StartServices(profile);
    }
    void TearDown() override
    {
        levelrun::StopServices(profile);
        RendererTest::TearDown();
    }

    const char* profile;
    levelrun::CLevelRun run;
};

} // namespace gltest

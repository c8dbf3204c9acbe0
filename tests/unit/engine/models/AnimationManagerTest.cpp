// The animation library: loading the shipped clip list, repeated names, missing files, Clear.
#include "engine/models/AnimationManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
// Runs the animation library from list files to finished clips: LoadList reads names and paths,
// and GetAnimation finds a clip by its name. The library is one instance shared by the whole
// process, so TearDown empties it to keep clips from leaking into the next test. Looking up a name
// can itself add an entry, which matters wherever a test counts them.
class AnimationManagerTest : public ::testing::Test
{
  protected:
    void TearDown() override { CAnimationManager::GetInstance()->Clear(); }

    // A list file written into the run directory's temporary folder.
    std::string List(const std::string& name, const std::string& text)
    {
        std::string path = ::testing::TempDir() + name;
        // Binary mode writes the line breaks exactly as the test gives them, with no change to CR
        // LF on Windows.
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        return path;
    }
};
} // namespace

TEST_F(AnimationManagerTest, TheShippedListLoadsEveryClipUnderItsName)
{
    CAnimationManager* library = CAnimationManager::GetInstance();
    EXPECT_EQ(library, CAnimationManager::GetInstance());
    library->LoadList("Resource\\Data\\Lists\\GameAnimations.txt");
    for (const char* name : {"player_top_idle", "player_top_walk", "player_bottom_idle", "player_bottom_walk",
                             "zombie_idle", "zombie_walk"})
    {
        CAnimation* clip = library->GetAnimation(name);
        // Stops the test here on a missing clip, since the next lines dereference it.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->duration, 0.0f) << name;
        EXPECT_FALSE(clip->tracks.empty()) << name;
    }
    // Names are case-sensitive; an unknown name leaves an entry without a clip.
    EXPECT_EQ(library->GetAnimation("Zombie_walk"), nullptr);
    EXPECT_EQ(library->clips.count("Zombie_walk"), 1u);
    // TearDown calls Clear once more, so it must also work on a library that is already empty.
    library->Clear();
    EXPECT_TRUE(library->clips.empty());
}

TEST_F(AnimationManagerTest, ARepeatedNameReplacesTheClipAndAMissingFileGivesAnEmptyOne)
{
    CAnimationManager* library = CAnimationManager::GetInstance();
    library->LoadList(List("clips.txt", "walk : Resource\\Animations\\zombie_walk.hka\n"
                                        "walk : Resource\\Animations\\player_top_idle.hka\n"
                                        "gone : Resource\\Animations\\missing.hka\n"
                                        "late : Resource\\Animations\\zombie_idle.hka"));
    ASSERT_NE(library->GetAnimation("walk"), nullptr);
    EXPECT_FLOAT_EQ(library->GetAnimation("walk")->duration, 2.0f); // the idle clip's length
    // A listed clip whose file is missing still gets an object, with duration 0 and no tracks.
    // That differs from an unknown name, which gives a null pointer.
    ASSERT_NE(library->GetAnimation("gone"), nullptr);
    EXPECT_EQ(library->GetAnimation("gone")->duration, 0.0f);
    EXPECT_TRUE(library->GetAnimation("gone")->tracks.empty());
    // Asked with count, because GetAnimation would add an entry for the name and turn the final
    // size of 2 into 3.
    EXPECT_EQ(library->clips.count("late"), 0u); // no line break after it
    // A list that cannot be read adds nothing and removes nothing: "walk", stored once for its two
    // lines, and "gone" remain.
    library->LoadList("Resource\\Data\\Lists\\NoSuchList.txt");
    EXPECT_EQ(library->clips.size(), 2u);
}

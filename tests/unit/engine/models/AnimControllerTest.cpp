// The animation controller: cuts, cross-fades timed by the frame timer, and pose sizing.
#include "engine/models/AnimController.h"
#include "engine/models/Model.h"
#include "engine/app/Timer.h"
#include "unit/engine/math/MathTestUtil.h"
#include "unit/engine/models/ModelBytes.h"

#include <gtest/gtest.h>

using namespace modelbytes;

namespace
{
// A clip that holds every one of its bones at a translation along x.
CAnimation HoldingClip(float x, int tracks, float duration = 1.0f)
{
    CAnimation clip;
    clip.duration = duration;
    clip.trackCount = tracks;
    // Track i drives bone i with a single key at time 0 that lasts the whole clip. With no second
    // key to move towards, the pose is the same at any clip time, so a bone's x shows nothing but
    // the weight of the cross-fade.
    for (int i = 0; i < tracks; ++i)
        clip.tracks.push_back({i, {{0.0f, Translation(x, 0, 0), duration}}});
    return clip;
}

// The controller takes its frame step from the global timer, so the fixture sets that to 0.04 s.
// Against the default fade length of 0.1 s this gives weights of 0.4 and 0.8 and ends the fade on
// the third frame. TearDown puts the step back to 0, as the timer outlives the test.
class AnimControllerTest : public ::testing::Test
{
  protected:
    void SetUp() override { CTimer::GetInstance()->deltaSeconds = 0.04f; }
    void TearDown() override { CTimer::GetInstance()->deltaSeconds = 0.0f; }

    // One frame as an owner runs it: advance the clocks, then Update.
    void Frame(CAnimController& c)
    {
        float dt = CTimer::GetInstance()->deltaSeconds;
        c.time += dt;
        // The incoming clip has a clock of its own that runs only while a fade is on. The fade's
        // progress, blendElapsed, is not touched here: Update moves it on by the timer's step.
        if (c.next)
            c.blendTime += dt;
        c.Update();
    }

    float X(const CModelInstance& pose, size_t bone = 0)
    {
        // Column 3 holds the translation.
        return GetMatrixColumn(pose.boneMatrices[bone], 3).x;
    }
};
} // namespace

TEST_F(AnimControllerTest, ACrossFadeMixesByFourTenthsThenEightThenEndsOnTheNextClip)
{
    // With the clips at 0 and 10, the mixed x is ten times the fade weight: 0.04 / 0.1 = 0.4 gives
    // 4, and 0.08 / 0.1 gives 8.
    CAnimation from = HoldingClip(0, 2), to = HoldingClip(10, 2);
    CModelInstance pose;
    CAnimController c;
    c.SetAnimation(&from);
    c.AttachPose(&pose);
    Frame(c);
    EXPECT_FLOAT_EQ(X(pose), 0.0f);

    c.BlendTo(&to);
    EXPECT_EQ(c.next, &to);
    EXPECT_EQ(c.blendTime, 0.0f);
    Frame(c);
    EXPECT_NEAR(X(pose), 4.0f, 1e-5f);
    EXPECT_NEAR(X(pose, 1), 4.0f, 1e-5f);
    EXPECT_EQ(c.current, &from);
    Frame(c);
    EXPECT_NEAR(X(pose), 8.0f, 1e-5f);
    EXPECT_EQ(c.current, &from);
    // Read before the last fade frame, because ending the fade hands the incoming clip's clock
    // over to time. That clip therefore goes on at 0.08 + 0.04 = 0.12 s instead of starting again.
    float blendTimeBefore = c.blendTime;
    Frame(c); // 0.12 s clamps to 0.1: the fade ends with t = 1
    EXPECT_FLOAT_EQ(c.blendElapsed, 0.1f);
    EXPECT_NEAR(X(pose), 10.0f, 1e-5f);
    EXPECT_EQ(c.current, &to);
    EXPECT_EQ(c.next, nullptr);
    EXPECT_FLOAT_EQ(c.time, blendTimeBefore + 0.04f);
    Frame(c);
    EXPECT_NEAR(X(pose), 10.0f, 1e-5f);
}

TEST_F(AnimControllerTest, ASecondBlendToRestartsTheFadeTowardsTheNewClip)
{
    CAnimation a = HoldingClip(0, 1), b = HoldingClip(10, 1), d = HoldingClip(-10, 1);
    CModelInstance pose;
    CAnimController c;
    c.SetAnimation(&a);
    c.AttachPose(&pose);
    c.BlendTo(&b);
    Frame(c);
    EXPECT_FLOAT_EQ(c.blendElapsed, 0.04f);
    // The new fade starts from clip a, not from the half-mixed pose. One frame later x is 0.6 * 0
    // + 0.4 * -10 = -4; starting from the mixed x of 4 would give -1.6.
    c.BlendTo(&d);
    EXPECT_EQ(c.next, &d);
    EXPECT_EQ(c.blendElapsed, 0.0f);
    EXPECT_EQ(c.blendTime, 0.0f);
    Frame(c);
    EXPECT_NEAR(X(pose), -4.0f, 1e-5f);
}

TEST_F(AnimControllerTest, AFadeTowardsAClipWithoutDurationNeitherMixesNorEnds)
{
    CAnimation a = HoldingClip(3, 1);
    CAnimation empty;
    CModelInstance pose;
    CAnimController c;
    c.SetAnimation(&a);
    c.AttachPose(&pose);
    c.BlendTo(&empty);
    // Five frames make 0.2 s, twice the fade length, so a fade that still counted would have ended
    // by now.
    for (int i = 0; i < 5; ++i)
        Frame(c);
    EXPECT_NEAR(X(pose), 3.0f, 1e-6f);
    EXPECT_EQ(c.current, &a);
    EXPECT_EQ(c.next, &empty);
}

TEST_F(AnimControllerTest, SetAnimationAndAttachPoseSizeThePoseWithIdentities)
{
    CAnimation two = HoldingClip(1, 2), four = HoldingClip(2, 4);
    CModelInstance pose;
    // Starts with more bones than the clip has tracks, and with moved ones, so attaching must both
    // shrink the pose and reset the matrices that remain.
    pose.boneMatrices.assign(3, Translation(5, 5, 5));
    pose.animated.assign(3, true);
    CAnimController c;
    EXPECT_EQ(c.blendDuration, 0.1f);
    c.SetAnimation(&two); // no pose attached yet: nothing to size
    EXPECT_EQ(pose.boneMatrices.size(), 3u);

    c.AttachPose(&pose);
    ASSERT_EQ(pose.boneMatrices.size(), 2u);
    EXPECT_TRUE(MatrixNear(pose.boneMatrices[0], IdentityMatrix()));
    ASSERT_NE(c.blendPose, nullptr);
    EXPECT_EQ(c.blendPose->boneMatrices.size(), 2u);

    c.time = 0.5f;
    c.BlendTo(&two);
    c.Update();
    // Set by hand so that the check after the cut shows that growing from two to four bones keeps
    // the existing flags and adds new bones as not animated.
    pose.animated[1] = true;
    c.SetAnimation(&four); // a cut: time and the running fade stay
    EXPECT_EQ(c.time, 0.5f);
    EXPECT_EQ(c.next, &two);
    ASSERT_EQ(pose.boneMatrices.size(), 4u);
    EXPECT_TRUE(pose.animated[1]);
    EXPECT_FALSE(pose.animated[3]);
    EXPECT_TRUE(MatrixNear(pose.boneMatrices[3], IdentityMatrix()));
}

TEST_F(AnimControllerTest, AFadeIntoAClipWithMoreTracksGrowsThePose)
{
    CAnimation small = HoldingClip(0, 1), big = HoldingClip(6, 3);
    CModelInstance pose;
    CAnimController c;
    c.SetAnimation(&small);
    c.AttachPose(&pose);
    c.BlendTo(&big);
    // The third frame brings the fade to its end, with the pose already at three bones. The frame
    // after the loop is then the first to evaluate the big clip alone.
    for (int i = 0; i < 3; ++i)
        Frame(c);
    ASSERT_EQ(c.current, &big);
    ASSERT_EQ(pose.boneMatrices.size(), 3u);
    Frame(c);
    for (size_t b = 0; b < 3; ++b)
    {
        EXPECT_TRUE(pose.animated[b]);
        EXPECT_NEAR(X(pose, b), 6.0f, 1e-5f);
    }
}

TEST_F(AnimControllerTest, WithoutAClipOrPoseUpdateWritesNothing)
{
    CAnimController idle;
    // Neither a clip nor a pose is set, and Update must return without touching either pointer.
    idle.Update();
    EXPECT_EQ(idle.current, nullptr);

    CAnimation clip = HoldingClip(1, 1);
    CAnimController unattached;
    unattached.SetAnimation(&clip);
    unattached.Update(); // no pose: nothing to write into
    EXPECT_EQ(unattached.pose, nullptr);
}

// Animation clips: the file reader, key durations, clip evaluation and the rigid interpolation.
#include "engine/models/AnimController.h"
#include "engine/models/Animation.h"
#include "engine/models/ByteReader.h"
#include "engine/models/ListFile.h"
#include "engine/models/Model.h"
#include "unit/engine/math/MathTestUtil.h"
#include "unit/engine/models/ModelBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

using namespace modelbytes;

namespace
{
struct Key
{
    float time;
    Matrix4 local;
};

// A clip file: per track its bone and keys.
Bytes ClipFile(float duration, const std::vector<std::pair<int32_t, std::vector<Key>>>& tracks)
{
    Bytes b;
    b.F32(duration).U32(uint32_t(tracks.size()));
    for (const auto& [bone, keys] : tracks)
    {
        b.I32(bone).U32(uint32_t(keys.size()));
        for (const Key& k : keys)
            b.F32(k.time).Matrix(k.local);
    }
    return b;
}

CAnimation Clip(const Bytes& b)
{
    CAnimation clip;
    EXPECT_TRUE(clip.Parse(b.data.data(), b.data.size()));
    return clip;
}

// Evaluates a clip at a time into a fresh one-bone pose; returns the bone's translation.
Vec3 TranslationAt(const CAnimation& clip, float& time, CModelInstance& pose)
{
    CAnimKey a, b;
    int32_t key = -1, next = 0;
    EvaluateClip(clip, time, pose, a, b, key, next);
    return GetMatrixColumn(pose.boneMatrices[0], 3);
}

Matrix4 Rotation(float degrees, float x, float y, float z)
{
    return MatrixFromAxisAngle(degrees * float(M_PI) / 180.0f, x, y, z);
}
} // namespace

TEST(AnimationFileTest, TheToolsClipsParseAndFitTheirModels)
{
    std::map<std::string, size_t> boneCounts;
    for (const char* name :
         {"player_top", "player_bottom", "zombie1", "ghoul", "skeleton", "abomination", "necromancer"})
    {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadWholeFile(std::string("Resource\\Models\\Object\\") + name + ".hkm",
                                  CModel::kMaxFileBytes, bytes));
        CModel model;
        std::string texture;
        ASSERT_TRUE(model.ParseObject(bytes.data(), bytes.size(), texture));
        boneCounts[name] = model.bones.size();
    }
    std::vector<ListEntry> list = ReadListFile("Resource\\Data\\Lists\\GameAnimations.txt");
    ASSERT_FALSE(list.empty());
    for (const ListEntry& entry : list)
    {
        SCOPED_TRACE(entry.first);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadWholeFile(entry.second, CAnimation::kMaxFileBytes, bytes));
        CAnimation clip;
        ASSERT_TRUE(clip.Parse(bytes.data(), bytes.size()));
        EXPECT_GT(clip.duration, 0.0f);
        EXPECT_EQ(size_t(clip.trackCount), clip.tracks.size());
        // Clip names start with their model's name and an underscore (a kind with variants: the name
        // without the variant number, and the variants share one skeleton); one track per bone of it.
        std::string model = entry.first.substr(0, entry.first.rfind('_'));
        for (const auto& [name, bones] : boneCounts)
            if (entry.first.compare(0, name.size() + 1, name + "_") == 0)
                model = name;
        if (!boneCounts.count(model))
            model += "1";
        ASSERT_TRUE(boneCounts.count(model)) << model;
        EXPECT_EQ(clip.tracks.size(), boneCounts[model]);
        for (const CAnimTrack& track : clip.tracks)
        {
            ASSERT_FALSE(track.keys.empty());
            float sum = 0;
            for (const CAnimKey& key : track.keys)
                sum += key.duration;
            EXPECT_NEAR(sum, clip.duration - track.keys[0].time, 1e-5f);
        }
    }
}

TEST(AnimationFileTest, KeyDurationsRunToTheNextKeyAndTheLastToTheClipsEnd)
{
    CAnimation clip = Clip(ClipFile(2.0f, {{0, {{0.0f, IdentityMatrix()}, {1.0f, IdentityMatrix()}}},
                                           {1, {{0.25f, IdentityMatrix()}}},
                                           {2, {}}}));
    EXPECT_EQ(clip.trackCount, 3);
    EXPECT_FLOAT_EQ(clip.tracks[0].keys[0].duration, 1.0f);
    EXPECT_FLOAT_EQ(clip.tracks[0].keys[1].duration, 1.0f);
    EXPECT_FLOAT_EQ(clip.tracks[1].keys[0].duration, 1.75f);
    EXPECT_TRUE(clip.tracks[2].keys.empty());
}

TEST(AnimationFileTest, DamagedClipsAreStoredEmpty)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Matrix4 I = IdentityMatrix();
    const Bytes good = ClipFile(1.0f, {{0, {{0.0f, I}, {0.5f, I}}}, {1, {{0.0f, I}}}});
    for (size_t n = 0; n < good.data.size(); ++n)
    {
        CAnimation cut;
        EXPECT_FALSE(cut.Parse(good.data.data(), n)) << "length " << n;
        EXPECT_EQ(cut.duration, 0.0f);
        EXPECT_TRUE(cut.tracks.empty());
    }
    const struct
    {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"bone index equal to the track count", ClipFile(1.0f, {{0, {}}, {2, {}}})},
        {"negative bone index", ClipFile(1.0f, {{-1, {}}})},
        {"track count beyond the file",
         []
         {
             Bytes b;
             b.F32(1.0f).U32(0xFFFFFFFFu);
             return b;
         }()},
        {"key count beyond the file",
         []
         {
             Bytes b;
             b.F32(1.0f).U32(1).I32(0).U32(0x10000000u);
             return b;
         }()},
        {"duration not a number", ClipFile(nan, {{0, {{0.0f, I}}}})},
        {"infinite duration", ClipFile(std::numeric_limits<float>::infinity(), {{0, {{0.0f, I}}}})},
        {"key time not a number", ClipFile(1.0f, {{0, {{nan, I}}}})},
        {"keys out of order", ClipFile(1.0f, {{0, {{0.5f, I}, {0.25f, I}}}})},
        {"two keys at one time", ClipFile(1.0f, {{0, {{0.5f, I}, {0.5f, I}}}})},
    };
    for (const auto& c : cases)
    {
        CAnimation clip;
        EXPECT_FALSE(clip.Parse(c.bytes.data.data(), c.bytes.data.size())) << c.what;
        EXPECT_EQ(clip.duration, 0.0f) << c.what;
        EXPECT_EQ(clip.trackCount, 0) << c.what;
        EXPECT_TRUE(clip.tracks.empty()) << c.what;
    }
    CAnimation missing;
    missing.Load("Resource\\Animations\\no_such_clip.hka");
    EXPECT_EQ(missing.duration, 0.0f);
    EXPECT_TRUE(missing.tracks.empty());
}

TEST(ClipEvaluationTest, TimesWrapAndTheLastKeyTurnsBackTowardsTheFirst)
{
    CAnimation clip = Clip(ClipFile(2.0f, {{0, {{0.0f, IdentityMatrix()}, {1.0f, Translation(2, 0, 0)}}}}));
    CModelInstance pose;
    pose.ResizePose(1);
    const struct
    {
        float time, wrapped, x;
    } cases[] = {
        {0.5f, 0.5f, 1.0f},   // halfway from key 0 to key 1
        {1.25f, 1.25f, 1.5f}, // a quarter of the way from key 1 back to key 0
        {2.25f, 0.25f, 0.5f}, // wraps forwards
        {-0.5f, 1.5f, 1.0f},  // wraps backwards
        {6.0f, 0.0f, 0.0f},   // several periods at once
    };
    for (const auto& c : cases)
    {
        float time = c.time;
        Vec3 at = TranslationAt(clip, time, pose);
        EXPECT_FLOAT_EQ(time, c.wrapped) << c.time;
        EXPECT_NEAR(at.x, c.x, 1e-6f) << c.time;
        EXPECT_TRUE(pose.animated[0]);
    }
}

TEST(ClipEvaluationTest, EachKeysTurnIsFoundOnceAndGivesTheInterpolationToTheBit)
{
    // Three turned and moved keys on one track, a fourth on another track: the clip works out each
    // key's turn to the next (the last key's back to the first) when it is read, and the pose is
    // what InterpolateTransform gives from the two keys, every bit of it.
    const Matrix4 keys[3] = {MultiplyMatrix(Translation(0.2f, 1, 0), Rotation(10, 0, 1, 0)),
                             MultiplyMatrix(Translation(1, 0.5f, -0.3f), Rotation(75, 0.3f, 1, 0.2f)),
                             MultiplyMatrix(Translation(-0.4f, 0, 0.6f), Rotation(-140, 1, 0.1f, 0))};
    CAnimation clip = Clip(ClipFile(
        3.0f, {{0, {{0.0f, keys[0]}, {1.0f, keys[1]}, {1.75f, keys[2]}}}, {1, {{0.5f, Rotation(30, 1, 0, 0)}}}}));
    CModelInstance pose;
    pose.ResizePose(2);
    const struct
    {
        float time;
        int from, to;
        float t;
    } cases[] = {{0.3f, 0, 1, 0.3f}, {1.5f, 1, 2, 2.0f / 3.0f}, {2.5f, 2, 0, 0.6f}, {1.0f, 1, 2, 0.0f}};
    for (const auto& c : cases)
    {
        float time = c.time;
        CAnimKey a, b;
        int32_t key = -1, next = 0;
        ASSERT_TRUE(EvaluateClip(clip, time, pose, a, b, key, next));
        const CAnimKey& from = clip.tracks[0].keys[size_t(c.from)];
        const float t = (c.time - from.time) / from.duration;
        EXPECT_NEAR(t, c.t, 1e-6f);
        const Matrix4 expected = InterpolateTransform(keys[c.from], keys[c.to], t);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(pose.boneMatrices[0][i], expected[i]) << "at " << c.time << ", element " << i;
        // The copies of the key pair are the last track's: the second track's one key, twice.
        EXPECT_EQ(key, 0);
        EXPECT_EQ(next, 0);
        EXPECT_EQ(a.time, 0.5f);
        EXPECT_EQ(b.local[5], clip.tracks[1].keys[0].local[5]);
    }
}

TEST(ClipEvaluationTest, ASingleKeyHoldsItsMatrixAllClipLong)
{
    const Matrix4 held = MultiplyMatrix(Translation(1, 2, 3), Rotation(30, 0, 1, 0));
    CAnimation clip = Clip(ClipFile(1.0f, {{0, {{0.25f, held}}}}));
    CModelInstance pose;
    pose.ResizePose(1);
    for (float time : {0.0f, 0.25f, 0.6f, 0.99f})
    {
        float t = time;
        TranslationAt(clip, t, pose);
        EXPECT_TRUE(MatrixNear(pose.boneMatrices[0], held, 1e-5f)) << time;
    }
}

TEST(ClipEvaluationTest, ATimeBeforeTheFirstKeyExtrapolates)
{
    CAnimation clip = Clip(ClipFile(2.0f, {{0, {{0.5f, IdentityMatrix()}, {1.5f, Translation(4, 0, 0)}}}}));
    CModelInstance pose;
    pose.ResizePose(1);
    float time = 0.25f;
    CAnimKey a, b;
    int32_t key = 9, next = 9;
    ASSERT_TRUE(EvaluateClip(clip, time, pose, a, b, key, next));
    EXPECT_EQ(key, 0);
    EXPECT_EQ(next, 1);
    EXPECT_FLOAT_EQ(a.time, 0.5f);
    EXPECT_FLOAT_EQ(b.time, 1.5f);
    EXPECT_NEAR(GetMatrixColumn(pose.boneMatrices[0], 3).x, -1.0f, 1e-6f); // t = -0.25
}

TEST(ClipEvaluationTest, KeylessTracksAndEmptyClipsLeaveBindMatricesAndPoses)
{
    CModelInstance pose;
    pose.ResizePose(2);
    pose.animated = {true, true};
    pose.boneMatrices[1] = Translation(7, 0, 0);
    CAnimation keyless = Clip(ClipFile(1.0f, {{0, {}}}));
    float time = 0.5f;
    CAnimKey a, b;
    int32_t key, next;
    EXPECT_TRUE(EvaluateClip(keyless, time, pose, a, b, key, next));
    EXPECT_FALSE(pose.animated[0]);
    EXPECT_TRUE(pose.animated[1]);

    CAnimation empty; // duration 0: never evaluated, time not wrapped
    time = 5.0f;
    EXPECT_FALSE(EvaluateClip(empty, time, pose, a, b, key, next));
    EXPECT_EQ(time, 5.0f);
    EXPECT_TRUE(MatrixNear(pose.boneMatrices[1], Translation(7, 0, 0)));
    EXPECT_TRUE(pose.animated[1]);

    // Times that are not numbers fail the range test instead of wrapping for ever.
    CAnimation clip = Clip(ClipFile(1e-30f, {{0, {{0.0f, IdentityMatrix()}}}}));
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        time = bad;
        EXPECT_FALSE(EvaluateClip(clip, time, pose, a, b, key, next));
    }
    time = 1e30f; // far beyond a tiny duration: wraps at once
    EXPECT_TRUE(EvaluateClip(clip, time, pose, a, b, key, next));
    EXPECT_GE(time, 0.0f);
    EXPECT_LT(time, 1e-30f);
}

TEST(InterpolateTransformTest, EndsAndEqualOperandsGiveTheOperand)
{
    const Matrix4 A = MultiplyMatrix(Translation(1, -2, 3), Rotation(40, 1, 2, 3));
    const Matrix4 B = MultiplyMatrix(Translation(-4, 0, 2), Rotation(-75, 0, 1, 1));
    EXPECT_TRUE(MatrixNear(InterpolateTransform(A, B, 0.0f), A, 1e-6f));
    EXPECT_TRUE(MatrixNear(InterpolateTransform(A, B, 1.0f), B, 1e-5f));
    for (float t : {-0.5f, 0.3f, 1.7f})
        EXPECT_TRUE(MatrixNear(InterpolateTransform(A, A, t), A, 1e-5f)) << t;
}

TEST(InterpolateTransformTest, WorkedRotations)
{
    const Matrix4 I = IdentityMatrix();
    // 90 degrees about z with translation (2, 0, 0): halfway is 45 degrees and (1, 0, 0).
    Matrix4 half = InterpolateTransform(I, MultiplyMatrix(Translation(2, 0, 0), Rotation(90, 0, 0, 1)), 0.5f);
    EXPECT_TRUE(MatrixNear(half, MultiplyMatrix(Translation(1, 0, 0), Rotation(45, 0, 0, 1)), 1e-6f));

    // 180 degrees about x takes the m0 branch; halfway maps the y axis onto -z.
    Matrix4 flip = IdentityMatrix();
    flip[5] = flip[10] = -1.0f;
    Matrix4 quarter = InterpolateTransform(I, flip, 0.5f);
    EXPECT_TRUE(Vec3Near(TransformDirection(quarter, {0, 1, 0}), {0, 0, -1}, 1e-6f));
    EXPECT_TRUE(MatrixNear(quarter, Rotation(-90, 1, 0, 0), 1e-6f));

    // 170 degrees about x (the trace branch) gives 85 degrees about +x.
    EXPECT_TRUE(
        MatrixNear(InterpolateTransform(I, Rotation(170, 1, 0, 0), 0.5f), Rotation(85, 1, 0, 0), 1e-5f));

    // The turn is relative to A: from 30 to 90 degrees about y, halfway is 60.
    EXPECT_TRUE(MatrixNear(InterpolateTransform(Rotation(30, 0, 1, 0), Rotation(90, 0, 1, 0), 0.5f),
                           Rotation(60, 0, 1, 0), 1e-5f));
}

TEST(InterpolateTransformTest, InvertingARigidTransformUndoesIt)
{
    Matrix4 m = MultiplyMatrix(Translation(3, -1, 5), Rotation(33, 1, -2, 0.5f));
    m[3] = 9.0f; // the bottom row is rebuilt, not kept
    Matrix4 inverse = m;
    InvertRigidTransform(inverse);
    EXPECT_EQ(inverse[3], 0.0f);
    EXPECT_EQ(inverse[15], 1.0f);
    m[3] = 0.0f;
    EXPECT_TRUE(MatrixNear(MultiplyMatrix(m, inverse), IdentityMatrix(), 1e-6f));
}

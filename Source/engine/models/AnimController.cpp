#include "engine/models/AnimController.h"

#include "engine/models/Model.h"
#include "engine/app/Timer.h"

#include <algorithm>
#include <cmath>

bool WrapClipTime(const CAnimation& clip, float& time)
{
    const float d = clip.duration;
    if (d > 0.0f && std::isfinite(time))
    {
        // One step of the loop at a time is what a frame needs; fmod gives the same value for any
        // distance without stepping for ever when the duration is tiny next to the time.
        if (time < 0.0f)
        {
            time = std::fmod(time, d);
            if (time < 0.0f)
                time += d;
        }
        if (time >= d)
            time = std::fmod(time, d);
    }
    return time >= 0.0f && time < d;
}

bool EvaluateClip(const CAnimation& clip, float& time, CModelInstance& pose, CAnimKey& keyA, CAnimKey& keyB,
                  int32_t& key, int32_t& nextKey)
{
    if (!WrapClipTime(clip, time))
        return false;
    const CAnimTrack* last = nullptr;
    size_t lastKey = 0, lastNext = 0;
    for (const CAnimTrack& track : clip.tracks)
    {
        const size_t bone = size_t(track.boneIndex);
        if (bone >= pose.boneMatrices.size() || bone >= pose.animated.size())
            continue;
        key = -1;
        for (size_t k = 0; k < track.keys.size(); ++k)
            if (track.keys[k].time + track.keys[k].duration > time)
            {
                key = int32_t(k);
                nextKey = k + 1 == track.keys.size() ? 0 : int32_t(k + 1);
                break;
            }
        if (key < 0)
        {
            pose.animated[bone] = false;
            continue;
        }
        const CAnimKey& a = track.keys[size_t(key)];
        const CAnimKey& b = track.keys[size_t(nextKey)];
        last = &track;
        lastKey = size_t(key);
        lastNext = size_t(nextKey);
        const float t = (time - a.time) / a.duration;
        pose.boneMatrices[bone] = a.turn.known ? InterpolateByTurn(a.local, b.local, a.turn, t)
                                               : InterpolateTransform(a.local, b.local, t);
        pose.animated[bone] = true;
    }
    // The copies of the pair are the last evaluated track's, taken once.
    if (last)
    {
        keyA = last->keys[lastKey];
        keyB = last->keys[lastNext];
    }
    return true;
}

CAnimController::~CAnimController()
{
    delete blendPose;
}

void CAnimController::SetAnimation(CAnimation* clip)
{
    current = clip;
    if (pose && clip)
        pose->ResizePose(clip->tracks.size());
}

void CAnimController::BlendTo(CAnimation* clip)
{
    next = clip;
    blendTime = 0.0f;
    blendElapsed = 0.0f;
    blendKey = 0;
    blendNextKey = 0;
    if (blendPose && clip)
        blendPose->ResizePose(clip->tracks.size());
}

void CAnimController::AttachPose(CModelInstance* instance)
{
    pose = instance;
    if (pose)
    {
        pose->boneMatrices.clear();
        if (current)
            pose->ResizePose(current->tracks.size());
    }
    delete blendPose;
    blendPose = new CModelInstance();
    if (current)
        blendPose->ResizePose(current->tracks.size());
}

void CAnimController::Update()
{
    if (!current || !pose)
        return;
    EvaluateClip(*current, time, *pose, keyA, keyB, key, nextKey);
    if (!next || !blendPose)
        return;
    blendElapsed += CTimer::GetInstance()->deltaSeconds;
    if (blendElapsed > blendDuration)
        blendElapsed = blendDuration;
    if (!WrapClipTime(*next, blendTime))
        return;
    EvaluateClip(*next, blendTime, *blendPose, blendKeyA, blendKeyB, blendKey, blendNextKey);
    ApplyBlend();
}

void CAnimController::ApplyBlend()
{
    if (!pose || !blendPose)
        return;
    if (next && blendElapsed >= blendDuration)
    {
        current = next;
        time = blendTime;
        next = nullptr;
        keyA = blendKeyA;
        keyB = blendKeyB;
        key = blendKey;
        nextKey = blendNextKey;
        // The new clip may drive more bones than the old one sized the pose for.
        if (pose->boneMatrices.size() < current->tracks.size())
            pose->ResizePose(current->tracks.size());
    }
    // A fade length of 0 or less is over at once.
    const float t = blendDuration > 0.0f ? blendElapsed / blendDuration : 1.0f;
    // Poses of clips with different track counts mix only where both have entries.
    const size_t n = std::min(pose->boneMatrices.size(), blendPose->boneMatrices.size());
    for (size_t i = 0; i < n; ++i)
        pose->boneMatrices[i] = InterpolateTransform(pose->boneMatrices[i], blendPose->boneMatrices[i], t);
}

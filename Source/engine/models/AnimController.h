// The player of one animated model part: evaluates its current clip at the owner's time into the
// owner's CModelInstance and cross-fades to a next clip over a tenth of a second. Owned by a
// gameplay object, which advances time (and blendTime during a fade) and then calls Update.
#pragma once

#include "engine/models/Animation.h"

class CModelInstance;

class CAnimController
{
  public:
    CAnimController() = default;
    // Deletes the blend pose; the attached pose stays its owner's.
    ~CAnimController();
    CAnimController(const CAnimController&) = delete;
    CAnimController& operator=(const CAnimController&) = delete;

    CAnimation* current = nullptr;
    CModelInstance* pose = nullptr; // not owned
    CAnimKey keyA, keyB;            // copies of the last evaluated track's key pair
    float time = 0.0f;
    int32_t key = -1;
    int32_t nextKey = 0;
    CAnimation* next = nullptr;          // the clip being faded to; null when no fade runs
    CModelInstance* blendPose = nullptr; // owned; next's pose during a fade
    CAnimKey blendKeyA, blendKeyB;
    float blendTime = 0.0f;
    int32_t blendKey = -1;
    int32_t blendNextKey = 0;
    float blendDuration = 0.1f;
    float blendElapsed = 0.0f;

    // A cut to the clip: an attached pose is sized to its tracks. Time, keys and a running fade stay.
    void SetAnimation(CAnimation* clip);
    // Starts (or restarts) a cross-fade towards the clip.
    void BlendTo(CAnimation* clip);
    // The controller writes this instance's pose from now on; creates the blend pose.
    void AttachPose(CModelInstance* instance);
    // Evaluates current into pose and, during a fade, next into blendPose and mixes them; the fade
    // advances by the frame timer's delta.
    void Update();
    // Ends the fade once blendElapsed reaches blendDuration, then mixes every pose entry towards
    // the blend pose.
    void ApplyBlend();
};

// Evaluates a clip at a time (wrapped into the clip's duration and stored back) into a pose,
// keeping the key pair and indices of the last track. False, with nothing written, when the clip
// has no positive duration or the time is not within it.
bool EvaluateClip(const CAnimation& clip, float& time, CModelInstance& pose, CAnimKey& keyA, CAnimKey& keyB,
                  int32_t& key, int32_t& nextKey);
// Wraps a time into [0, duration) for a clip of positive duration; false when the result is not
// within that range (no positive duration, or a time that is not a number).
bool WrapClipTime(const CAnimation& clip, float& time);

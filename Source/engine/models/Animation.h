// Rigid keyframe clips: per bone a track of timed parent-relative transforms. Loaded once per
// level into the animation library and shared by name; controllers copy only the keys they use.
#pragma once

#include "engine/math/Math3D.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The turn that takes one rigid transform's rotation to another's: an angle about a unit axis.
struct KeyTurn
{
    bool known = false; // false: not worked out, InterpolateTransform finds it
    float theta = 0.0f; // 0: no turn
    Vec3 axis{0.0f, 0.0f, 0.0f};
};

struct CAnimKey
{
    float time = 0.0f;                // seconds from the clip start
    Matrix4 local = IdentityMatrix(); // parent-relative, rigid
    float duration = 0.0f;            // to the next key (the last key: to the clip's end); derived
    KeyTurn turn;                     // to the key that follows it (the last: to the first); derived
};

struct CAnimTrack
{
    int32_t boneIndex = 0;      // the bone and pose entry it drives; below the clip's track count
    std::vector<CAnimKey> keys; // ascending time
};

class CAnimation
{
  public:
    // Clip files larger than this are refused.
    static constexpr size_t kMaxFileBytes = 64u << 20;

    float duration = 0.0f; // the loop period; a clip of 0 or less is never evaluated
    int32_t trackCount = 0;
    std::vector<CAnimTrack> tracks;

    // Fills a new clip from an animation file and derives the key durations. A file that cannot
    // be opened or fails a check leaves the clip empty (duration 0, no tracks).
    void Load(const std::string& path);
    // The format half: every count and index checked against the bytes left and the track count,
    // times finite and strictly ascending; false and an empty clip on any failure.
    bool Parse(const uint8_t* data, size_t size);
};

// The rigid transform t of the way from A to B: one turn about a fixed axis by t of the angle,
// the translation on the straight line. t is not clamped.
Matrix4 InterpolateTransform(const Matrix4& A, const Matrix4& B, float t);
// Its two halves, so a clip can find each key's turn once: the turn from A to B, and the way from A
// to B by t of that turn. InterpolateTransform(A, B, t) is InterpolateByTurn(A, B, TurnBetween(A, B), t)
// to the bit.
KeyTurn TurnBetween(const Matrix4& A, const Matrix4& B);
Matrix4 InterpolateByTurn(const Matrix4& A, const Matrix4& B, const KeyTurn& turn, float t);
// Inverts a rigid transform in place.
void InvertRigidTransform(Matrix4& m);

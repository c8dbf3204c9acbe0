// The player's two bodies and the pose-clip builder, shared between the characters' generator and
// the player's clips.
#pragma once

#include "ModelFormat.h"

#include <array>
#include <vector>

namespace content
{

// One key of a pose clip: per bone, degrees about the bone's x axis (forward swing), y (twist) and
// z (side lean), and a lift along the bone's y.
struct PoseKey
{
    float time;
    std::vector<std::array<float, 4>> bones;
};

// A clip with one track per bone of the model, each key the bind matrix moved by the pose.
ClipDef MakeClip(const ObjectModelDef& model, float duration, const std::vector<PoseKey>& keys);
// Bones: torso, head, right_arm, left_arm, RightHandAttach, LeftArmAttach, BackAttach. The torso
// stands on the lower body's root bone (the hips), whose matrix the game puts under the upper body.
ObjectModelDef PlayerTop();
// Bones: hips, right_leg, left_leg, LeftHipAttach; the origin between the feet.
ObjectModelDef PlayerBottom();
bool WriteClip(const std::string& root, const std::string& name, const ClipDef& clip);

struct Image;
// An enemy kind's own model (0 zombie, 1 ghoul, 2 abomination, 3 skeleton, 4 Surgeon) in its bind
// pose and its own texture, seen from the front left, feet at (x, y) of the picture, h pixels tall.
void DrawEnemyModel(Image& img, int kind, float x, float y, float h);

} // namespace content

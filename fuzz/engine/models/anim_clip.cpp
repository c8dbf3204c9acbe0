// The animation-clip reader from arbitrary bytes, then evaluation and a cross-fade on a pose
// sized to the clip, as a controller drives them.
#include "engine/models/AnimController.h"
#include "engine/models/Model.h"
#include "engine/app/Timer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CAnimation clip;
    if (!clip.Parse(data, size))
        return 0;
    CAnimation other;
    other.duration = 1.0f;
    CTimer::GetInstance()->deltaSeconds = 0.04f;
    CModelInstance pose;
    CAnimController controller;
    controller.SetAnimation(&other);
    controller.AttachPose(&pose);
    controller.BlendTo(&clip);
    for (float t : {-3.5f, 0.0f, 0.3f, 1.0f, 17.25f})
    {
        controller.time = t;
        controller.blendTime = t * 0.5f;
        controller.Update();
    }
    controller.SetAnimation(&clip);
    controller.time = clip.duration * 0.5f;
    controller.Update();
    return 0;
}

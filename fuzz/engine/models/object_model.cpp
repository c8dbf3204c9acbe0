// The object-model reader from arbitrary bytes, then what the game does with a parsed model:
// bounding spheres and bone matrices for a pose covering part of the bones.
#include "engine/models/Model.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CModel model;
    std::string texture;
    if (!model.ParseObject(data, size, texture))
        return 0;
    model.ComputeSpheres();
    CModelInstance pose;
    pose.ResizePose(model.bones.size() / 2);
    for (size_t b = 0; b < pose.animated.size(); b += 2)
        pose.animated[b] = true;
    for (size_t b = 0; b <= model.bones.size(); ++b)
        model.GetBoneMatrix(int32_t(b), pose);
    for (CMesh& mesh : model.meshes)
        if (!mesh.IsAttach())
            mesh.ReleaseGeometry();
    return 0;
}

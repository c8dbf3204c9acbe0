#include "engine/models/Model.h"

#include "engine/models/ByteReader.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureManager.h"

Matrix4 CModel::GetBoneMatrix(int32_t bone, const CModelInstance& instance) const
{
    if (bone < 0 || size_t(bone) >= bones.size())
        return IdentityMatrix();
    // The chain from the bone up to its root, then the product from the root down, so the
    // parent's model-space matrix is always on the left.
    int32_t chain[kMaxBoneDepth];
    int length = 0;
    for (int32_t b = bone; b >= 0 && size_t(b) < bones.size() && length < kMaxBoneDepth;
         b = bones[size_t(b)].parent)
        chain[length++] = b;
    Matrix4 result = instance.LocalMatrix(size_t(chain[length - 1]), bones[size_t(chain[length - 1])].bind);
    for (int i = length - 2; i >= 0; --i)
        MultiplyMatrix(result, instance.LocalMatrix(size_t(chain[i]), bones[size_t(chain[i])].bind), result);
    return result;
}

void CModelInstance::ResizePose(size_t n)
{
    boneMatrices.resize(n, IdentityMatrix());
    animated.resize(n, false);
}

bool CModel::LoadFile(const std::string& path, bool world)
{
    std::vector<uint8_t> bytes;
    std::string textureName;
    if (!ReadWholeFile(path, kMaxFileBytes, bytes))
        return false;
    const bool parsed = world ? ParseWorld(bytes.data(), bytes.size(), textureName)
                              : ParseObject(bytes.data(), bytes.size(), textureName);
    if (!parsed)
        return false;
    const std::string folder = world ? "Resource\\Texture\\World\\" : "Resource\\Texture\\Object\\";
    texture = GetRenderer()->LoadTexture((folder + textureName).c_str(), false, true);
    return true;
}

void CModel::LoadObject(const std::string& path)
{
    if (!LoadFile(path, false))
        return;
    ComputeSpheres();
    // A model of several meshes keeps its vertices for the toon context, which also needs the edges.
    if (meshes.size() >= 2)
        FindEdges();
}

void CModel::LoadWorld(const std::string& path)
{
    LoadFile(path, true);
}

void CModel::Release()
{
    CTextureManager* textures = GetRenderer()->textures;
    if (texture != 0 && textures)
        textures->Release(texture);
    texture = 0;
    std::vector<uint32_t>().swap(displayLists);
    root = CModelBoneNode();
    std::vector<CModelBone>().swap(bones);
    std::vector<CMesh>().swap(meshes);
}

// The stand-in texture for models without one of their own: plain white, so the model's lighting
// and colour show unchanged.
#include "Content.h"

namespace content
{
namespace
{

bool MakeNoTexture(const std::string& root)
{
    Image img(8, 8, {255, 255, 255, 255});
    return WriteTga(OutPath(root, "Resource\\Texture\\M_TEX_NOTEXTURE.tga"), img, 24, true);
}

} // namespace

HK_CONTENT_GENERATOR("notexture", MakeNoTexture);

} // namespace content

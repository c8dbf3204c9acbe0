#include "engine/render/TextureManager.h"

#include "gltools/GLTools.h"

#include <epoxy/gl.h>
#include <GL/glu.h>

#include <cstring>
#include <vector>

namespace
{
CTextureManager* g_textureManager = nullptr;

// Builds the mipmap chain of one 2D target from a picture, with an unpack alignment that fits its
// packed rows.
void BuildMipmaps(GLenum target, GLint internalFormat, const TgaImage& image)
{
    glPixelStorei(GL_UNPACK_ALIGNMENT, UnpackAlignmentFor(image.width * (image.bitsPerPixel / 8)));
    gluBuild2DMipmaps(target, internalFormat, image.width, image.height, image.pixelFormat, GL_UNSIGNED_BYTE,
                      image.pixels.data());
}

// Mesa's software rasterisers decode a compressed texel at every read, which made each textured
// pixel cost about three times a plain one.
bool DecodesEveryRead()
{
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
                    std::strstr(name, "Software Rasterizer"));
}

// Stores every level of the bound compressed 2D texture again as plain RGBA: the texels the
// compression left, read back decoded once, so every pixel drawn from it is what it was.
void StoreDecoded()
{
    GLint compressed = GL_FALSE;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED, &compressed);
    if (compressed != GL_TRUE)
        return;
    struct Level
    {
        GLint width = 0, height = 0;
        std::vector<uint8_t> texels;
    };
    std::vector<Level> levels;
    // A chain from at most 8192 texels a side has at most 14 levels.
    for (GLint level = 0; level < 15; ++level)
    {
        Level l;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &l.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &l.height);
        if (l.width <= 0 || l.height <= 0)
            break;
        l.texels.resize(size_t(l.width) * size_t(l.height) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, l.texels.data());
        levels.push_back(std::move(l));
        if (levels.back().width == 1 && levels.back().height == 1)
            break;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (size_t level = 0; level < levels.size(); ++level)
        glTexImage2D(GL_TEXTURE_2D, GLint(level), GL_RGBA8, levels[level].width, levels[level].height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, levels[level].texels.data());
}
} // namespace

CTextureManager* GetTextureManager()
{
    if (!g_textureManager)
        g_textureManager = new CTextureManager();
    return g_textureManager;
}

void DestroyTextureManager()
{
    delete g_textureManager;
    g_textureManager = nullptr;
}

uint32_t CTextureManager::Load(const std::string& path, bool keep, bool compress)
{
    if (path.empty())
        return 0;
    for (auto& entry : records)
    {
        if (entry.second.path == path)
        {
            entry.second.refCount += 1;
            return entry.first;
        }
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    TextureRecord& record = records[id];
    record.path = path;
    record.refCount = 1;
    record.id = id;
    record.keep = keep;
    glBindTexture(GL_TEXTURE_2D, id);
    Upload(record, path, compress);
    return id;
}

void CTextureManager::Upload(TextureRecord& record, const std::string& path, bool compress)
{
    TgaImage image = ReadTGA(path);
    if (!image.Valid())
        return;
    GLint internalFormat = GLint(image.internalFormat);
    if (compress && HasTextureCompression())
    {
        glHint(GL_TEXTURE_COMPRESSION_HINT, GL_NICEST);
        internalFormat = GL_COMPRESSED_RGBA_ARB;
    }
    BuildMipmaps(GL_TEXTURE_2D, internalFormat, image);
    if (internalFormat == GL_COMPRESSED_RGBA_ARB && DecodesEveryRead())
        StoreDecoded();
    record.width = image.width;
    record.height = image.height;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void CTextureManager::Release(uint32_t id)
{
    auto it = records.find(id);
    if (it == records.end())
        return;
    TextureRecord& record = it->second;
    if (record.refCount > 0)
        record.refCount -= 1;
    if (record.refCount == 0 && !record.keep)
    {
        GLuint name = id;
        glDeleteTextures(1, &name);
        records.erase(it);
    }
}

void CTextureManager::UnloadNonKeep()
{
    for (auto it = records.begin(); it != records.end();)
    {
        if (it->second.keep)
        {
            ++it;
            continue;
        }
        GLuint name = it->first;
        glDeleteTextures(1, &name);
        it = records.erase(it);
    }
}

void CTextureManager::DeleteAll()
{
    for (auto& entry : records)
    {
        GLuint name = entry.first;
        glDeleteTextures(1, &name);
    }
    records.clear();
}

const TextureRecord* CTextureManager::Find(uint32_t id) const
{
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
}

void CTextureManager::Draw(uint32_t id, int32_t x, int32_t y, float scaleX, float scaleY, float angle, float r,
                           float g, float b, float a, const SourceRect* sourceRect)
{
    // An id we do not hold, or a texture whose file gave no picture, has nothing to show.
    const TextureRecord* record = Find(id);
    if (!record || record->width <= 0 || record->height <= 0)
        return;
    const float w = float(record->width), h = float(record->height);
    glPushMatrix();
    glTranslatef(float(x) + w / 2, float(y) + h / 2, 0.0f);
    glRotatef(-angle, 0.0f, 0.0f, 1.0f);
    glTranslatef(-w / 2, -h / 2, 0.0f);
    glScalef(scaleX, scaleY, 1.0f);
    glBindTexture(GL_TEXTURE_2D, id);
    if (r >= 0.0f)
        glColor4f(r, g, b, a);
    glBegin(GL_QUADS);
    if (!sourceRect)
    {
        glTexCoord2f(0, 1);
        glVertex2f(0, 0);
        glTexCoord2f(1, 1);
        glVertex2f(w, 0);
        glTexCoord2f(1, 0);
        glVertex2f(w, h);
        glTexCoord2f(0, 0);
        glVertex2f(0, h);
    }
    else
    {
        const float s0 = float(sourceRect->left) / w, s1 = float(sourceRect->right) / w;
        const float tb = float(sourceRect->bottom) / h, tt = float(sourceRect->top) / h;
        const float qw = w * (s1 - s0), qh = h * (tb - tt);
        glTexCoord2f(s0, tb);
        glVertex2f(0, 0);
        glTexCoord2f(s1, tb);
        glVertex2f(qw, 0);
        glTexCoord2f(s1, tt);
        glVertex2f(qw, qh);
        glTexCoord2f(s0, tt);
        glVertex2f(0, qh);
    }
    glEnd();
    glPopMatrix();
}

void LoadCubeMapFaces()
{
    static const GLenum kFaces[6] = {GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X,
                                     GL_TEXTURE_CUBE_MAP_POSITIVE_Y, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y,
                                     GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};
    static const char* const kSide = "Resource\\Texture\\Effect\\E_TEX_Distortion2.tga";
    static const char* const kTopBottom = "Resource\\Texture\\Effect\\E_TEX_distortion2.tga";
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    for (int face = 0; face < 6; ++face)
    {
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_GENERATE_MIPMAP, 1);
        bool topOrBottom = face == 2 || face == 3;
        TgaImage image = ReadTGA(topOrBottom ? kTopBottom : kSide);
        if (!image.Valid())
            continue;
        BuildMipmaps(kFaces[face], GL_RGB, image);
    }
}

#include "engine/render/TextureManager.h"

#include "gltools/GLTools.h"

#include <epoxy/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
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

// The picture's ink and whether it is opaque. A compressed picture's texels are not the file's, so
// only its opacity without alpha is certain.
void FindInk(TextureRecord& record, const TgaImage& image, bool compressed)
{
    record.inkKnown = false;
    record.opaque = image.bitsPerPixel == 24;
    if (image.bitsPerPixel != 32 || compressed)
        return;
    const size_t w = size_t(image.width), h = size_t(image.height);
    int32_t left = image.width, right = 0, first = image.height, end = 0;
    bool opaque = true;
    for (size_t row = 0; row < h; ++row)
        for (size_t col = 0; col < w; ++col)
        {
            const uint8_t alpha = image.pixels[(row * w + col) * 4 + 3];
            opaque = opaque && alpha == 255;
            if (alpha == 0)
                continue;
            left = std::min(left, int32_t(col));
            right = std::max(right, int32_t(col) + 1);
            first = std::min(first, int32_t(row));
            end = std::max(end, int32_t(row) + 1);
        }
    record.opaque = opaque;
    record.inkKnown = true;
    record.inkLeft = left;
    record.inkRight = std::max(left, right);
    record.inkFirstRow = first;
    record.inkEndRow = std::max(first, end);
}

// The blend's factors when blending is on; false when it is off.
bool BlendFactors(GLint& source, GLint& destination)
{
    if (!glIsEnabled(GL_BLEND))
        return false;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    return true;
}

// Whether texels of alpha 0 leave the pixels under them as they are with the current state: the
// blend takes the source by its alpha and the destination by one minus it, or whole, and the
// texture's alpha reaches the blend (modulated or replaced).
bool ClearTexelsChangeNothing(GLint source, GLint destination)
{
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    return source == GL_SRC_ALPHA && (destination == GL_ONE_MINUS_SRC_ALPHA || destination == GL_ONE) &&
           (mode == GL_MODULATE || mode == GL_REPLACE);
}

// How far past the ink, in full-size texels, the texture filter can carry it at this scale: a
// mipmap level k texel is the mean of a 2^k block, read bilinearly, and the trilinear filter
// reads the level below the scale's as well; one texel more for rounding.
int32_t InkReach(float scaleX, float scaleY)
{
    const float scale = std::min(std::fabs(scaleX), std::fabs(scaleY));
    if (!(scale > 0.0f))
        return -1; // nothing sensible to trim to
    int level = 0;
    if (scale < 1.0f)
        level = int(std::floor(std::log2(1.0f / scale))) + 1;
    if (level > 12)
        return -1;
    return int32_t(std::ceil(1.5f * float(1 << level) - 1.0f)) + 1;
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
    FindInk(record, image, internalFormat == GL_COMPRESSED_RGBA_ARB);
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
    // Of the whole picture only the ink and what the filter carries of it: texels of alpha 0
    // would blend to nothing. The sub-quad keeps the whole quad's mapping (texel column c at x = c,
    // row r at y = h - r). Ink within reach of an edge also shows at the other edge (the texture
    // repeats), so it keeps that whole side.
    GLint source = 0, destination = 0;
    const bool blending = BlendFactors(source, destination);
    int32_t left = 0, right = record->width, firstRow = 0, endRow = record->height;
    const int32_t reach = record->inkKnown && !sourceRect ? InkReach(scaleX, scaleY) : -1;
    if (reach >= 0 && blending && ClearTexelsChangeNothing(source, destination))
    {
        left = record->inkLeft - reach;
        right = record->inkRight + reach;
        firstRow = record->inkFirstRow - reach;
        endRow = record->inkEndRow + reach;
        if (left < 0 || right > record->width)
        {
            left = 0;
            right = record->width;
        }
        if (firstRow < 0 || endRow > record->height)
        {
            firstRow = 0;
            endRow = record->height;
        }
    }
    // An opaque picture in full colour blends to itself: the blend is skipped.
    const bool unblended = record->opaque && r >= 0.0f && a >= 1.0f && blending && source == GL_SRC_ALPHA &&
                           destination == GL_ONE_MINUS_SRC_ALPHA;
    if (unblended)
        glDisable(GL_BLEND);
    glBegin(GL_QUADS);
    if (!sourceRect)
    {
        const float s0 = float(left) / w, s1 = float(right) / w;
        const float tLow = float(firstRow) / h, tHigh = float(endRow) / h;
        glTexCoord2f(s0, tHigh);
        glVertex2f(float(left), h - float(endRow));
        glTexCoord2f(s1, tHigh);
        glVertex2f(float(right), h - float(endRow));
        glTexCoord2f(s1, tLow);
        glVertex2f(float(right), h - float(firstRow));
        glTexCoord2f(s0, tLow);
        glVertex2f(float(left), h - float(firstRow));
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
    if (unblended)
        glEnable(GL_BLEND);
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

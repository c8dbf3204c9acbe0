#include "engine/render/TextureManager.h"

#include "engine/contexts/ContextDrawing.h"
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

// The ink of RGBA texels (alpha fourth) tile by tile, and whether every texel is opaque.
void FindInkOf(TextureRecord& record, const uint8_t* pixels, int32_t width, int32_t height)
{
    const size_t w = size_t(width), h = size_t(height);
    const int32_t tile = TextureRecord::kInkTile;
    record.inkCover.clear();
    record.inkTilesAcross = (width + tile - 1) / tile;
    record.inkTilesDown = (height + tile - 1) / tile;
    // An empty box: left past right.
    record.inkTiles.assign(size_t(record.inkTilesAcross) * size_t(record.inkTilesDown),
                           TexelRect{width, 0, height, 0});
    int32_t left = width, right = 0, first = height, end = 0;
    bool opaque = true;
    for (size_t row = 0; row < h; ++row)
        for (size_t col = 0; col < w; ++col)
        {
            const uint8_t alpha = pixels[(row * w + col) * 4 + 3];
            opaque = opaque && alpha == 255;
            const int32_t c = int32_t(col), r = int32_t(row);
            const size_t at = size_t(r / tile) * size_t(record.inkTilesAcross) + size_t(c / tile);
            if (alpha == 0)
                continue;
            left = std::min(left, c);
            right = std::max(right, c + 1);
            first = std::min(first, r);
            end = std::max(end, r + 1);
            TexelRect& box = record.inkTiles[at];
            box.left = std::min(box.left, c);
            box.right = std::max(box.right, c + 1);
            box.firstRow = std::min(box.firstRow, r);
            box.endRow = std::max(box.endRow, r + 1);
        }
    record.opaque = opaque;
    record.inkKnown = true;
    record.inkLeft = left;
    record.inkRight = std::max(left, right);
    record.inkFirstRow = first;
    record.inkEndRow = std::max(first, end);
}

// The picture's ink and whether it is opaque. A compressed picture's texels are not the file's, so
// only its opacity without alpha is certain.
void FindInk(TextureRecord& record, const TgaImage& image, bool compressed)
{
    record.inkKnown = false;
    record.inkTiles.clear();
    record.inkCover.clear();
    record.opaque = image.bitsPerPixel == 24;
    if (image.bitsPerPixel != 32 || compressed)
        return;
    FindInkOf(record, image.pixels.data(), image.width, image.height);
}

// Calls mark(lo, hi) for the parts within [0, size) of the span [from, to) taken around a picture
// that repeats every `size` texels.
template <typename Mark> void WrappedSpans(int32_t from, int32_t to, int32_t size, Mark mark)
{
    if (to - from >= size)
    {
        mark(0, size);
        return;
    }
    const int32_t start = ((from % size) + size) % size, stop = start + (to - from);
    mark(start, std::min(stop, size));
    if (stop > size)
        mark(0, stop - size);
}

// The tiles within `reach` texels of ink (around the edges too: the texture repeats), as runs of
// whole tiles along each row of tiles, runs of the same columns in consecutive rows joined.
std::vector<TexelRect> InkCover(const TextureRecord& record, int32_t reach)
{
    const int32_t tile = TextureRecord::kInkTile, across = record.inkTilesAcross, down = record.inkTilesDown;
    std::vector<uint8_t> needed(size_t(across) * size_t(down), 0);
    for (const TexelRect& box : record.inkTiles)
    {
        if (box.left >= box.right)
            continue;
        WrappedSpans(box.firstRow - reach, box.endRow + reach, record.height, [&](int32_t r0, int32_t r1) {
            WrappedSpans(box.left - reach, box.right + reach, record.width, [&](int32_t c0, int32_t c1) {
                for (int32_t ty = r0 / tile; ty <= (r1 - 1) / tile; ++ty)
                    for (int32_t tx = c0 / tile; tx <= (c1 - 1) / tile; ++tx)
                        needed[size_t(ty) * size_t(across) + size_t(tx)] = 1;
            });
        });
    }
    // `open`: the runs that reach the row of tiles being walked, each joined with the same columns
    // below it.
    std::vector<TexelRect> cover, open, next;
    for (int32_t ty = 0; ty < down; ++ty)
    {
        next.clear();
        const int32_t firstRow = ty * tile, endRow = std::min(firstRow + tile, record.height);
        for (int32_t tx = 0; tx < across; ++tx)
        {
            if (!needed[size_t(ty) * size_t(across) + size_t(tx)])
                continue;
            const int32_t start = tx;
            while (tx + 1 < across && needed[size_t(ty) * size_t(across) + size_t(tx + 1)])
                ++tx;
            TexelRect run{start * tile, std::min((tx + 1) * tile, record.width), firstRow, endRow};
            auto above = std::find_if(open.begin(), open.end(), [&](const TexelRect& r) {
                return r.left == run.left && r.right == run.right;
            });
            if (above != open.end())
            {
                run.firstRow = above->firstRow;
                open.erase(above);
            }
            next.push_back(run);
        }
        cover.insert(cover.end(), open.begin(), open.end());
        open.swap(next);
    }
    cover.insert(cover.end(), open.begin(), open.end());
    return cover;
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

// The 2D drawing's transform as it stands: both matrices and the viewport, read once a draw.
struct ScreenTransform
{
    float projection[16];
    float modelview[16];
    GLint viewport[4] = {0, 0, 0, 0};
};

ScreenTransform CurrentTransform()
{
    ScreenTransform t{};
    glGetFloatv(GL_PROJECTION_MATRIX, t.projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, t.modelview);
    glGetIntegerv(GL_VIEWPORT, t.viewport);
    return t;
}

// How many pixels a texel spans along the picture's two axes as drawn through `t` (the quad's own
// scale and turn, and whatever the caller scaled the 2D screen by, as the glyph-by-glyph text
// does). False when the matrices are not affine: then nothing is trimmed.
bool TexelOnScreen(const ScreenTransform& t, float& alongX, float& alongY)
{
    const float* p = t.projection;
    const float* m = t.modelview;
    if (p[3] != 0.0f || p[7] != 0.0f || p[11] != 0.0f || m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f)
        return false;
    // The picture's x and y axes (the modelview's first two columns) on screen, in pixels.
    auto pixels = [&](int column) {
        const float* c = m + 4 * column;
        const float ndcX = p[0] * c[0] + p[4] * c[1] + p[8] * c[2];
        const float ndcY = p[1] * c[0] + p[5] * c[1] + p[9] * c[2];
        return std::hypot(ndcX * float(t.viewport[2]) * 0.5f, ndcY * float(t.viewport[3]) * 0.5f);
    };
    alongX = pixels(0);
    alongY = pixels(1);
    return true;
}

// Whether a texel of the picture as drawn now covers exactly one pixel, upright, its corners on
// pixel corners (the picture's origin on a whole pixel), with the fixed pipeline and no texture
// matrix: then each pixel reads the same filtered texel at every such draw.
bool AtOwnSizeOnPixels(const ScreenTransform& transform)
{
    float t[16];
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    if (program != 0)
        return false;
    glGetFloatv(GL_TEXTURE_MATRIX, t);
    for (int i = 0; i < 16; ++i)
        if (t[i] != (i % 5 == 0 ? 1.0f : 0.0f))
            return false;
    const float* p = transform.projection;
    const float* m = transform.modelview;
    const GLint* viewport = transform.viewport;
    if (p[3] != 0.0f || p[7] != 0.0f || p[11] != 0.0f || p[15] != 1.0f || m[3] != 0.0f || m[7] != 0.0f ||
        m[11] != 0.0f || m[15] != 1.0f)
        return false;
    // A point of the picture's plane (x, y) on screen in pixels, through both matrices and the
    // viewport.
    auto onScreen = [&](float x, float y, float& px, float& py) {
        const float ex = m[0] * x + m[4] * y + m[12], ey = m[1] * x + m[5] * y + m[13];
        const float ez = m[2] * x + m[6] * y + m[14];
        const float nx = p[0] * ex + p[4] * ey + p[8] * ez + p[12];
        const float ny = p[1] * ex + p[5] * ey + p[9] * ez + p[13];
        px = (nx + 1.0f) * 0.5f * float(viewport[2]) + float(viewport[0]);
        py = (ny + 1.0f) * 0.5f * float(viewport[3]) + float(viewport[1]);
    };
    float ox = 0, oy = 0, xx = 0, xy = 0, yx = 0, yy = 0;
    onScreen(0.0f, 0.0f, ox, oy);
    onScreen(1.0f, 0.0f, xx, xy);
    onScreen(0.0f, 1.0f, yx, yy);
    constexpr float kAxis = 1e-4f, kCorner = 1e-3f;
    return std::fabs(xx - ox - 1.0f) < kAxis && std::fabs(xy - oy) < kAxis && std::fabs(yx - ox) < kAxis &&
           std::fabs(yy - oy - 1.0f) < kAxis && std::fabs(ox - std::round(ox)) < kCorner &&
           std::fabs(oy - std::round(oy)) < kCorner;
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
    DeleteCopy(record.id);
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
        DeleteCopy(id);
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
        DeleteCopy(name);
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
    for (auto& entry : copies)
    {
        GLuint name = entry.second.id;
        if (name)
            glDeleteTextures(1, &name);
    }
    copies.clear();
    if (copyFramebuffer)
    {
        GLuint name = copyFramebuffer;
        glDeleteFramebuffersEXT(1, &name);
        copyFramebuffer = 0;
    }
}

const TextureRecord* CTextureManager::Find(uint32_t id) const
{
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
}

void CTextureManager::DeleteCopy(uint32_t id)
{
    auto it = copies.find(id);
    if (it == copies.end())
        return;
    GLuint name = it->second.id;
    if (name)
        glDeleteTextures(1, &name);
    copies.erase(it);
}

const TextureRecord* CTextureManager::OwnSize(const TextureRecord& record)
{
    auto found = copies.find(record.id);
    if (found != copies.end())
        return found->second.id ? &found->second : nullptr;
    TextureRecord& copy = copies[record.id];
    copy.path = record.path;
    copy.width = record.width;
    copy.height = record.height;
    copy.keep = record.keep;
    constexpr int32_t kLargest = 4096;
    if (record.width > kLargest || record.height > kLargest)
        return nullptr;

    GLint framebuffer = 0, bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebuffer);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    float matrices[3][16];
    const GLenum modes[3] = {GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE};
    const GLenum reads[3] = {GL_PROJECTION_MATRIX, GL_MODELVIEW_MATRIX, GL_TEXTURE_MATRIX};
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    for (int i = 0; i < 3; ++i)
        glGetFloatv(reads[i], matrices[i]);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_VIEWPORT_BIT | GL_TEXTURE_BIT | GL_POLYGON_BIT |
                 GL_SCISSOR_BIT | GL_DEPTH_BUFFER_BIT | GL_CURRENT_BIT);

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, record.width, record.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (!copyFramebuffer)
    {
        GLuint fb = 0;
        glGenFramebuffersEXT(1, &fb);
        copyFramebuffer = fb;
    }
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, copyFramebuffer);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, name, 0);
    const bool complete = glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) == GL_FRAMEBUFFER_COMPLETE_EXT;
    if (complete)
    {
        // The picture's texels as its own-size draw reads them: the same filter and level of detail
        // (one texel a pixel), untouched by colour or blend. The copy's row r holds the original's
        // row r, so the same texture coordinates read it.
        glViewport(0, 0, record.width, record.height);
        for (GLenum cap : {GL_BLEND, GL_DEPTH_TEST, GL_ALPHA_TEST, GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_FOG,
                           GL_LIGHTING, GL_CULL_FACE, GL_COLOR_LOGIC_OP, GL_DITHER})
            glDisable(cap);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, record.id);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-0.5, 0.5, -0.5, 0.5, -1, 1);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // The whole viewport, its bottom row at t = 0.
        DrawUnitQuad(SpriteCell{0.0f, 1.0f, 0.0f, 1.0f});
        std::vector<uint8_t> texels(size_t(record.width) * size_t(record.height) * 4);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        FindInkOf(copy, texels.data(), record.width, record.height);
    }
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, 0, 0);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, GLuint(framebuffer));
    glPopAttrib();
    for (int i = 0; i < 3; ++i)
    {
        glMatrixMode(modes[i]);
        glLoadMatrixf(matrices[i]);
    }
    glMatrixMode(GLenum(mode));
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    if (!complete)
    {
        glDeleteTextures(1, &name);
        return nullptr;
    }
    copy.id = name;
    return &copy;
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
    if (r >= 0.0f)
        glColor4f(r, g, b, a);
    // The part of the picture drawn, and where its texel (column c, row r) lands: (c - x0, y0 - r);
    // the whole picture lands with row r at y = h - r, a source rectangle from its left and bottom.
    TexelRect drawn{0, record->width, 0, record->height};
    int32_t x0 = 0, y0 = record->height;
    if (sourceRect)
    {
        drawn = TexelRect{sourceRect->left, sourceRect->right, sourceRect->top, sourceRect->bottom};
        x0 = sourceRect->left;
        y0 = sourceRect->bottom;
    }
    // Of that part only the ink and what the filter carries of it: texels of alpha 0 would blend to
    // nothing. A source rectangle is trimmed only when it lies in the picture the right way up.
    GLint source = 0, destination = 0;
    const bool blending = BlendFactors(source, destination);
    const bool inPicture = drawn.left >= 0 && drawn.left < drawn.right && drawn.right <= record->width &&
                           drawn.firstRow >= 0 && drawn.firstRow < drawn.endRow && drawn.endRow <= record->height;
    // At its own size the picture's own-size copy shows the same texels for less; its ink is that
    // of the texels it holds, and the nearest filter carries nothing past them.
    const ScreenTransform transform = CurrentTransform();
    const TextureRecord* copy =
        ownSizeCopies && inPicture && AtOwnSizeOnPixels(transform) ? OwnSize(*record) : nullptr;
    if (copy)
        record = copy;
    glBindTexture(GL_TEXTURE_2D, record->id);
    float alongX = 0.0f, alongY = 0.0f;
    const int32_t reach = !trimToInk || !record->inkKnown || !inPicture ? -1
                          : copy                                      ? 0
                          : TexelOnScreen(transform, alongX, alongY)  ? InkReach(alongX, alongY)
                                                                      : -1;
    const std::vector<TexelRect>* cover = nullptr;
    if (reach >= 0 && blending && ClearTexelsChangeNothing(source, destination))
    {
        auto cached = record->inkCover.find(reach);
        if (cached == record->inkCover.end())
            cached = record->inkCover.emplace(reach, InkCover(*record, reach)).first;
        cover = &cached->second;
    }
    // An opaque picture in full colour blends to itself: the blend is skipped.
    const bool unblended = record->opaque && r >= 0.0f && a >= 1.0f && blending && source == GL_SRC_ALPHA &&
                           destination == GL_ONE_MINUS_SRC_ALPHA;
    if (unblended)
        glDisable(GL_BLEND);
    // A copy's texels modulated by white are the texels: replacing skips the product per pixel.
    GLint mode = 0;
    if (copy && r >= 0.0f)
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    const bool replaced = mode == GL_MODULATE && r >= 1.0f && g >= 1.0f && b >= 1.0f && a >= 1.0f;
    if (replaced)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    auto quad = [&](const TexelRect& q) {
        const float s0 = float(q.left) / w, s1 = float(q.right) / w;
        const float tFirst = float(q.firstRow) / h, tEnd = float(q.endRow) / h;
        const float left = float(q.left - x0), right = float(q.right - x0);
        const float bottom = float(y0 - q.endRow), top = float(y0 - q.firstRow);
        glTexCoord2f(s0, tEnd);
        glVertex2f(left, bottom);
        glTexCoord2f(s1, tEnd);
        glVertex2f(right, bottom);
        glTexCoord2f(s1, tFirst);
        glVertex2f(right, top);
        glTexCoord2f(s0, tFirst);
        glVertex2f(left, top);
    };
    glBegin(GL_QUADS);
    if (cover)
    {
        for (const TexelRect& q : *cover)
        {
            const TexelRect part{std::max(q.left, drawn.left), std::min(q.right, drawn.right),
                                 std::max(q.firstRow, drawn.firstRow), std::min(q.endRow, drawn.endRow)};
            if (part.left < part.right && part.firstRow < part.endRow)
                quad(part);
        }
    }
    else if (!sourceRect || inPicture)
        quad(drawn);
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
    if (replaced)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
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

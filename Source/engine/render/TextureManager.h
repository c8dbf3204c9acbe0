// The process-wide cache of 2D textures loaded from TGA files, shared by exact path with reference
// counts; kept textures survive every level reset. Created on first use, held by the renderer in its
// `textures` field and deleted by the renderer's Shutdown. Also draws a texture as a 2D quad.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A rectangle of a picture's texels: columns left to right, rows in file order, ends exclusive.
struct TexelRect
{
    int32_t left = 0, right = 0, firstRow = 0, endRow = 0;
};

struct TextureRecord
{
    std::string path; // exactly as given to Load: the lookup key, case-sensitive
    int32_t width = 0;
    int32_t height = 0;
    int32_t refCount = 1;
    uint32_t id = 0;
    bool keep = false;
    // Where the picture's alpha is above 0, in texels (columns left to right, rows in file order,
    // ends exclusive); known only for uncompressed pictures with alpha. A 2D draw covers only this
    // much (and what the filter reaches): the rest would blend to nothing.
    bool inkKnown = false;
    int32_t inkLeft = 0, inkRight = 0, inkFirstRow = 0, inkEndRow = 0;
    // The ink tile by tile (kInkTile texels a side, row by row of tiles): the box of each tile's
    // texels with alpha above 0, empty where there are none.
    static constexpr int32_t kInkTile = 8;
    int32_t inkTilesAcross = 0, inkTilesDown = 0;
    std::vector<TexelRect> inkTiles;
    // What a whole picture's draw covers at a filter reach (texels past the ink): runs of the tiles
    // within that reach of ink, worked out on the first draw at that reach.
    mutable std::map<int32_t, std::vector<TexelRect>> inkCover;
    // Every texel fully opaque: drawn with full colour it needs no blending.
    bool opaque = false;
};

// A part of a picture in texture pixels: the left edge, the t value at the quad's bottom edge, the
// right edge, the t value at the quad's top edge. The whole picture is {0, height, width, 0}.
struct SourceRect
{
    int32_t left;
    int32_t bottom;
    int32_t right;
    int32_t top;
};

class CTextureManager
{
public:
    std::map<uint32_t, TextureRecord> records; // by GL texture id
    // Draws cover only the ink and what the filter carries of it; off, every draw covers its whole
    // quad (the reference the trimmed drawing is compared with).
    bool trimToInk = true;
    // Pictures drawn at their own size are drawn from their own-size copies (made on the first such
    // draw); off, always from the picture itself (the reference the copies are compared with).
    bool ownSizeCopies = true;
    // A picture drawn at its own size, upright, on whole pixels, has every pixel read the same
    // filtered texel each time: those texels are worked out once into a plain texture of the
    // picture's size, then read with the nearest filter (no level of detail, no mipmaps, nothing
    // read past a texel, so only its tiles with ink are drawn). By the original's id, with the
    // copy's own ink in the original's rows; an id of 0 where no copy could be made.
    std::map<uint32_t, TextureRecord> copies;

    // The id of the texture of that path (loaded on first use); 0 for an empty path. The id is
    // returned even when the file cannot be read: the texture then has no image.
    uint32_t Load(const std::string& path, bool keep, bool compress);
    // Gives back one reference; a kept texture is never deleted here.
    void Release(uint32_t id);
    // Draws the texture as a quad turned about the centre of its unscaled rectangle at (x, y),
    // clockwise for a positive angle, then scaled from its bottom-left corner. A red value below 0
    // keeps the current GL colour. The caller has entered 2D mode.
    void Draw(uint32_t id, int32_t x, int32_t y, float scaleX, float scaleY, float angle, float r, float g, float b,
              float a, const SourceRect* sourceRect);
    // Deletes every texture without keep, whatever its count (the level reset).
    void UnloadNonKeep();
    void DeleteAll();
    // Fills the bound 2D texture from the file and records its size.
    void Upload(TextureRecord& record, const std::string& path, bool compress);
    // The record of an id, or null.
    const TextureRecord* Find(uint32_t id) const;

private:
    uint32_t copyFramebuffer = 0;
    // The own-size copy of a picture, made now if it has none; null when it cannot be made.
    const TextureRecord* OwnSize(const TextureRecord& record);
    void DeleteCopy(uint32_t id);
};

CTextureManager* GetTextureManager();
// Deletes the singleton (renderer shutdown, after DeleteAll).
void DestroyTextureManager();

// Fills the bound cube-map texture from the distortion picture, one copy per face.
void LoadCubeMapFaces();

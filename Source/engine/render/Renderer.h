// The process-wide drawing service: projection and fog, the scene and glow framebuffers with the
// bloom and mist programs, the scene of render nodes and its draw lists, the level's render
// contexts, the texture manager, the bitmap font, the radial wipe gauge and screenshots. Created by
// its first GetRenderer(); initialised by the shell once the GL context is current; shut down and
// deleted by the shell at exit.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <list>
#include <string>
#include <vector>

class CCamera;
class CContext;
class CDebugDraw;
class CModel;
class CRenderNode;
class CScene;
class CTextureManager;
struct SourceRect;

// Render contexts by id: the index of each in CRenderer::contexts, fixed by the creation order.
enum ContextId : int32_t
{
    CONTEXT_TOON = 0,
    CONTEXT_BLANK = 1,
    CONTEXT_CONVEYOR_BELT = 2,
    CONTEXT_DYNAMIC_TILE = 3,
    CONTEXT_HEAT_GRATE = 4,
    CONTEXT_ICE = 5,
    CONTEXT_DEBUG = 6,
    CONTEXT_EYE = 7,
    CONTEXT_HEALTH_ORB = 8,
    CONTEXT_MUZZLE_FLASH = 9,
    CONTEXT_FLESH_HIT = 10,
    CONTEXT_STASIS_MINE = 11,
    CONTEXT_EXPLOSIVE_MINE = 12,
    CONTEXT_SMOKE_TRAIL = 13,
    CONTEXT_EXPLOSION = 14,
    CONTEXT_BULLET_TRAIL = 15,
    CONTEXT_SWORD_SLASH = 16,
    CONTEXT_COUNT = 17,
};

// The stages of a frame, in the order they end. A frame's 3D pass ends twice with bloom on: once
// before the mist and once after the lists drawn behind it.
enum FrameStage : int32_t
{
    FRAME_STAGE_CLEARS = 0,     // BeginFrame
    FRAME_STAGE_SCENE = 1,      // the 3D pass without the mist
    FRAME_STAGE_MIST = 2,       // DrawMist
    FRAME_STAGE_BLUR_CLEAR = 3,  // the clear of the blur target at the start of the composite
    FRAME_STAGE_GLOW_COPIES = 4, // the glow's reduced copies, made for bloom pass 1
    FRAME_STAGE_BLOOM_PASS1 = 5,
    FRAME_STAGE_BLOOM_PASS2 = 6,
};

// What the 3D pass draws, in finer parts than its stage: each ends when the drawing of that kind
// in one context run (or one pass of the toon context over its run) is queued.
enum ScenePart : int32_t
{
    SCENE_PART_ROOM = 0,            // the fills of the room's and the other one-mesh toon models
    SCENE_PART_TILES = 1,           // conveyor belts, dynamic tiles, heat grates, ice
    SCENE_PART_GLOW_OUTLINES = 2,   // the toon models' outlines in the glow target
    SCENE_PART_OUTLINES = 3,        // the toon models' outlines in the scene
    SCENE_PART_FILLS = 4,           // the fills of the toon models of several meshes (characters)
    SCENE_PART_EYES = 5,
    SCENE_PART_EFFECTS = 6,         // every other context
    SCENE_PART_COUNT = 7,
};
// The part a context's drawing belongs to.
ScenePart ScenePartOfContext(int32_t contextId);

// The part of a glyph's quad that the sheet's alpha can reach, in sheet texels: columns left to
// right and rows top to bottom, edges of texels, top row first as stored. Empty (right <= left)
// when nothing of the glyph can show.
struct GlyphInk
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
};

// What one text or picture draw of the 2D pass covers on the screen, for the layout checks: the
// ink of a text's glyphs, the whole quad of a picture (before any rotation), in screen pixels.
struct DrawnItem
{
    enum Kind
    {
        TEXT,
        PICTURE
    } kind = TEXT;
    float left = 0, bottom = 0, right = 0, top = 0;
    std::string text;     // a text's characters
    uint32_t texture = 0; // a picture's texture id
    float angle = 0;      // a picture's rotation in degrees
    float colour[4] = {1, 1, 1, 1};
    std::string owner; // DrawLog::owner when it was drawn: the menu node being drawn
};

// Filled while set on the renderer; the menus name the node they draw in `owner`.
struct DrawLog
{
    std::vector<DrawnItem> items;
    std::string owner;
    bool skipText = false; // texts are recorded but not drawn: the picture shows what lies under them
};

class CRenderer
{
public:
    CTextureManager* textures = nullptr;
    CScene* scene = nullptr; // owned
    CDebugDraw* debugDraw = nullptr;
    std::list<CRenderNode*> shapeList;
    std::list<CRenderNode*> spareList; // always left empty by culling, drawn after the mist
    std::list<CRenderNode*> effectList;
    std::vector<CContext*> contexts; // index = ContextId; owned; empty between levels
    float fogColour[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    float fogDensity = 0.022f;
    float* wipeCircle = nullptr; // 21 points (x, y) on a circle of radius 20
    int32_t width = 1024;
    int32_t height = 768;
    float defaultTextSize = 17.5f;
    int32_t glyphWidth[256] = {};
    GlyphInk glyphInk[256] = {}; // where each glyph's alpha is above 0, found when the font loads
    uint32_t fontTexture = 0;    // the font sheet
    uint32_t noTexture = 0;
    uint32_t titleTexture = 0;
    uint32_t sceneFramebuffer = 0;
    uint32_t sceneTexture = 0;
    uint32_t glowFramebuffer = 0;
    uint32_t glowTexture = 0;
    uint32_t blurFramebuffer = 0;
    uint32_t blurTexture = 0;
    // The glow's small copies, remade every frame by three small draws before bloom pass 1: the
    // reduced copy (each texel the mean of a square block of glow texels, 4 x 4 at bloom size 1),
    // the halo (the reduced copy blurred into a halo at half its size, 128 texels square at bloom
    // size 1) and the smoothed halo (four times the halo's size, 512 texels square at bloom size
    // 1), which pass 1 enlarges into the blur target.
    uint32_t glowReducedFramebuffer = 0;
    uint32_t glowReducedTexture = 0;
    uint32_t glowHaloFramebuffer = 0;
    uint32_t glowHaloTexture = 0;
    uint32_t glowSmoothFramebuffer = 0;
    uint32_t glowSmoothTexture = 0;
    int32_t glowHaloLevel = 0; // the halo's size is the glow's halved this many times; 0: not sized
    uint32_t depthRenderbuffer = 0;     // shared by the scene and glow framebuffers
    uint32_t blurDepthRenderbuffer = 0; // the blur framebuffer's own
    uint32_t noiseTexture = 0;
    uint32_t cubeMapTexture = 0;
    uint32_t bloomPass1Program = 0;
    uint32_t bloomPass2Program = 0;
    uint32_t mistProgram = 0;
    uint32_t glowReduceProgram = 0;
    uint32_t glowHaloProgram = 0;
    uint32_t glowSmoothProgram = 0;
    int32_t reduceOffsetLocation = -1;
    int32_t haloBloomSizeLocation = -1;
    int32_t smoothBloomSizeLocation = -1;
    int32_t colorMapLocation = -1;
    int32_t blendSceneLocation = -1;
    int32_t pass1BloomSizeLocation = -1;
    int32_t mistTimeLocation = -1;
    int32_t mistFogColourLocation = -1;
    int32_t noiseMapLocation = -1;
    float bloomSize = 1.0f;
    float toonDim = 0.15f;
    uint32_t fontListBase = 0;
    void* deviceContext = nullptr; // the game window's; stored by the shell
    bool bloomEnabled = false;
    // Called at the end of every stage when set; the stage benchmark times the frame with it. Null
    // in the game.
    void (*stageEnd)(FrameStage stage) = nullptr;
    // The same for the parts of the 3D pass.
    void (*partEnd)(ScenePart part) = nullptr;
    void EndPart(ScenePart part) const
    {
        if (partEnd)
            partEnd(part);
    }
    // The viewport the blur target's texels outside it were last cleared for ({0, 0, 0, 0}: not
    // yet). Pass 1 writes only inside the viewport, so the rest stays clear until it changes.
    std::array<int32_t, 4> blurClearedViewport{};
    // The scene and glow targets' side in texels (the window's width when they were made).
    int32_t sceneTargetSize = 0;
    // Pass 2 reads the blur and the scene with nearest sampling whenever their texels land on the
    // pixels' centres (a 1024-wide window over targets of 1024): it reads the same values as
    // bilinear filtering there, and the software rasteriser's nearest path costs far less. False:
    // always bilinear (the tests compare the two).
    bool compositeNearest = true;
    // Set by BeginFrame with bloom on: the back buffer is not cleared there, because bloom pass 2
    // overwrites every pixel of it; a frame that draws to it without the composite (a menu's)
    // gets the clear from its first Begin2D instead.
    bool windowClearPending = false;
    // The glow texture is also the scene framebuffer's second colour buffer, and the 3D pass picks
    // which of the two takes colour by write masks (SelectGlowTarget, SelectSceneTarget): the
    // software rasteriser finishes all queued drawing at every change of framebuffer, and a frame
    // visits the glow many times. False before GL 3.0 (no per-buffer masks or clears); the two
    // framebuffers are then bound in turn.
    bool glowByMask = false;
    // The last finished frame, copied from the back buffer just before each swap: after a swap the
    // back buffer's content is undefined, and the help overlay draws over the frozen picture.
    uint32_t keptFrameTexture = 0;
    bool keptFrameValid = false;
    bool keepFrameAsked = false;
    bool canKeepFrames = false; // set by Init, which makes the GL objects
    DrawLog* drawLog = nullptr; // when set, every DrawText and DrawTexture is recorded in it; null in the game
    bool in2D = false;        // between Begin2D and End2D
    bool fogBefore2D = false; // whether fog was on at the Begin2D that started the 2D pass

    CRenderer() = default;
    ~CRenderer() = default;
    CRenderer(const CRenderer&) = delete;
    CRenderer& operator=(const CRenderer&) = delete;

    // One-time set-up once the GL context is current; shows the title splash before anything else
    // loads.
    void Init();
    // Creates the level's render contexts in ContextId order.
    void CreateContexts();
    // The projection for a window size; a 0 or negative size (a minimised window) is ignored.
    void SetPerspective(int32_t width, int32_t height);
    // Clears for a new frame: with bloom the offscreen targets, and the back buffer to black (left
    // to the composite, which covers it, or else to the frame's first Begin2D into it).
    void BeginFrame();
    // The 3D pass through the game camera; always true.
    bool RenderScene();
    // Glow -> blur, then blur and scene -> back buffer. Nothing when bloom is off.
    void BloomComposite();
    // In the 3D pass with bloom on: the glow target or the scene target takes the colour of what
    // is drawn next. Both keep the scene's depth test.
    void SelectGlowTarget();
    void SelectSceneTarget();
    void Begin2D();
    void End2D();
    // A filled pie gauge in 2D mode: starts at the top and grows counter-clockwise.
    void DrawRadialWipe(float x, float y, float scale, float fraction, float r, float g, float b, float a);
    // Multiplies the camera's view onto the model-view matrix.
    void LoadViewMatrix(CCamera* camera);
    // The drifting ground mist, into the glow framebuffer (bloom on only).
    void DrawMist();
    // Draws one draw list run by run through the contexts of its nodes.
    void DrawList(std::list<CRenderNode*>& list);
    // Compiles one display list per drawn mesh of the model (0 for "Attach" markers and meshes
    // without triangles); the vertex arrays may be freed afterwards.
    void BuildModelLists(CModel* model);
    // Deletes the model's display lists.
    void DeleteModelLists(CModel* model);
    // Drops the per-level resources: contexts, textures without keep, scene nodes, debug lists.
    void ResetLevel();
    void Shutdown();
    // Copies the finished back buffer into keptFrameTexture.
    void KeepFrame();
    // The copy costs a full-screen pass, so it is made only when asked for: the shell keeps the
    // frame before its swap while one is asked for (the help asks when F1 goes down).
    // False when the renderer has no GL to copy with (it was never initialised): nothing will be kept.
    bool AskToKeepFrame()
    {
        keepFrameAsked = canKeepFrames;
        return canKeepFrames;
    }
    void KeepFrameIfAsked()
    {
        if (keepFrameAsked)
            KeepFrame();
        keepFrameAsked = false;
    }
    bool FrameKept() const { return keptFrameValid; }
    void ForgetKeptFrame() { keptFrameValid = false; }
    // In 2D mode: the kept frame over the whole screen; false (and nothing drawn) when none is kept.
    bool DrawKeptFrame();
    // Writes the front buffer to "Screenshots\<time>.tga".
    void Screenshot();
    void SetFogColour(float r, float g, float b, float a);
    std::array<float, 4> GetFogColour() const;
    // The fog density, also applied to GL (the spawn script and the level's fixed fog set it).
    void SetFogDensity(float density);
    // Draws the title picture centred on the screen (the splash).
    void DrawTitle();

    // Textures, through the texture manager.
    uint32_t LoadTexture(const char* path, bool keep, bool compress);
    void DrawTexture(uint32_t id, int32_t x, int32_t y, float scaleX, float scaleY, const SourceRect* sourceRect,
                     float angle, float r, float g, float b, float a);
    // The height of a texture's picture; 0 for an id the manager does not hold.
    int32_t GetTextureDimension(uint32_t id) const;

    // Bitmap text: the sheet, the advances, one display list per glyph and the ink of every glyph.
    void LoadFont();
    // Draws the text as given, all its glyphs in one draw; with highlightAfterColon everything after
    // the first ':' is drawn in the highlight colour. Leaves the current colour opaque white.
    void DrawText(const char* text, float x, float y, float size, float r, float g, float b, float a, bool centred,
                  bool highlightAfterColon);
    // The screen box of the glyphs' ink that DrawText(text, x, y, size, centred) draws, as
    // {left, bottom, right, top}; all 0 for a text without ink. Needs the font loaded.
    std::array<float, 4> TextInkBox(const char* text, float x, float y, float size, bool centred) const;
    // The width DrawText gives the text at defaultTextSize, in screen pixels.
    int32_t MeasureText(const char* text) const;
    // A yellow line in 2D mode (menu widgets).
    void DrawLine2D(float x0, float y0, float x1, float y1);

    // Plays one intro clip in the game window; returns when it ends or the user skips it.
    void PlayVideo(const char* path);

private:
    void EndStage(FrameStage stage)
    {
        if (stageEnd)
            stageEnd(stage);
    }
    void CreateFramebuffers();
    // Remakes the glow's reduced copy and halo for a halo level (1 to 4), puts the viewport back
    // and leaves the halo's texture bound.
    void MakeGlowHalo(int32_t level, const std::array<int32_t, 4>& viewport);
    // Clears the reduced copy and the halo whole.
    void ClearSmallTargets();
    // Clears the bound back buffer to black and drops the pending clear.
    void ClearWindow();
    void LoadPrograms();
    void DeleteContexts();
};

CRenderer* GetRenderer();
// Deletes the renderer singleton (after Shutdown).
void DestroyRenderer();

// ---- Pieces of the renderer that need no GL context ----------------------------------------------
constexpr int kWipeCirclePoints = 21;
// The most points a wipe fan can have: the centre, every table point and the partial step's end.
constexpr int kMaxWipeFanPoints = kWipeCirclePoints + 1;
// Fills the 42 floats of the wipe table: 20 points on a circle of radius 20 from the top,
// counter-clockwise, and the first again.
void FillWipeCircle(float* circle);
// The triangle-fan points of a wipe of `fraction` (x, y pairs into `out`); returns their count,
// 0 for a fraction of 0 or less. Never reads past the table.
int WipeFanPoints(const float* circle, float fraction, float* out);

// "Screenshots\" + the ctime text of t without ':', ' ' and the line break + ".tga".
std::string ScreenshotPath(std::time_t t);

// The colour DrawText gives what follows a text's first ':' when asked to highlight it.
constexpr float kTextHighlight[3] = {0.7f, 0.85f, 1.0f};

// The longest text DrawText draws; longer texts are cut there.
constexpr size_t kMaxTextLength = 1023;
// Reads the 256 records of a font metrics text into `widths` (value + 4 each); returns how many
// were read before the text ended or a record broke the format. Unread entries are left alone.
int ParseFontMetrics(const std::string& text, int32_t* widths);
// The advance sum of the text's bytes (at most kMaxTextLength of them).
int64_t SumGlyphWidths(const int32_t* widths, const char* text);
// The sheet texels a glyph's quad covers: from the glyph's left edge (cell centre minus half the
// advance) to the cell's right edge, the whole cell height. `advance` is the glyph's width entry.
GlyphInk GlyphSourceRect(int glyph, int32_t advance);
// The bounding box of the texels whose alpha is above 0 inside `rect`, of an alpha picture of
// width x height bytes, top row first; empty when there are none. Texels outside the picture
// count as clear.
GlyphInk FindInk(const uint8_t* alpha, int32_t width, int32_t height, const GlyphInk& rect);
// How far past its ink a glyph drawn at `scale` (screen pixels per glyph unit) can still take
// colour from the sheet's filtering, in texels of the sheet, for the coarsest mipmap level the
// sampler may read at that scale.
int32_t InkMargin(float scale);

// The arithmetic of the tile and effect render contexts, kept apart from the GL calls so it can be
// checked without a GL context: scroll rates, tints, animation frames, sprite-sheet cells, the
// explosive mine's reveal curve, billboards and the muzzle flash's spike frames.
#pragma once

#include "engine/math/Math3D.h"

#include <array>
#include <cstdint>
#include <string>

// ---- Tiles ---------------------------------------------------------------------------------------

// Conveyor texture scroll per second of drawing: the belts of level 3 move actors at 1 unit per
// second, those of every other level at 6.
float ConveyorScrollRate(int32_t level);

// The dynamic-tile group of a mesh name: the first of the digits 1, 2, 3, 4 the name contains,
// searched in that order (not by position), as 0 to 3; -1 for a name with none of them.
int DynamicTileGroup(const std::string& meshName);
// The tile character a dynamic tile is tinted by: its group's state, or sand without a group.
char DynamicTileKey(const std::string& meshName, const char state[4]);
// The colour offset the dynamic program adds for a tile character; components may be negative.
// Sand for any character other than sand, fire and ice.
std::array<float, 4> DynamicTileTint(char key);
// The glow copy's tint: the same colour with 0.5 less alpha.
std::array<float, 4> DynamicTileGlowTint(const std::array<float, 4>& tint);

// A heat grate whose first mesh name contains "1" shows the still heat picture without blending.
bool HeatGrateIsStill(const std::string& meshName);
// The heat-vision frame (0 to 29) after `elapsed` seconds: 30 frames a second, one loop a second.
int HeatVisFrame(float elapsed);
// The time the heat program gets for animated grates: six times the drawing time.
constexpr float kHeatAnimatedTimeScale = 6.0f;
constexpr int kHeatVisFrames = 30;

// ---- Sprite sheets -------------------------------------------------------------------------------

// The texture rectangle of one cell of a sheet of 8 columns and rows `rowHeight` high (texture
// units): row 0 is at the top of texture space (vTop = 1). vTop goes to the unit quad's first two
// corners, vBottom to the last two.
struct SpriteCell
{
    float u0, u1, vTop, vBottom;
};
SpriteCell SpriteSheetCell(int frame, float rowHeight);

// An explosion fireball's frame from its life fraction: sprite 0 plays 30 frames of an 8 by 4
// sheet, sprite 1 16 frames of an 8 by 2 sheet (truncated toward zero).
int FireballFrame(int sprite, float lifeFraction);
float FireballRowHeight(int sprite);
// A smoke puff's frame on the 8 by 8 smoke sheet: 32 frames over its life, variant 1 on rows 4 to 7.
int SmokePuffFrame(int variant, float lifeFraction);
constexpr float kSmokeRowHeight = 0.125f;

// ---- Explosions ----------------------------------------------------------------------------------

// The shock ring of the glow pass at a fraction t of the explosion: scale 6t (radius 30t), opacity
// max(0, 1 - 4t - 0.2). A duration of 0 or less has no ring (opacity 0).
struct ShockRing
{
    float scale, alpha;
};
ShockRing ExplosionShockRing(float age, float duration);
// The flash quad shows only while both its size and its opacity are above 0; a negative size
// would mirror the quad.
bool ExplosionFlashVisible(float flashSize, float flashAlpha);

// ---- Explosive mine ------------------------------------------------------------------------------

// The caustic frame (0 to 31) at `time`: 60 frames a second, looping.
int CausticFrame(float time);
// The program's reveal values: "fRevealed" runs 1 to 0 over the first 3 s, then "fSecondRevealed"
// 0 to 1 over the next.
struct MineReveal
{
    float revealed, secondRevealed;
};
MineReveal ExplosiveMineReveal(float time);
// The reveal fan: a cone of rim radius `radius` whose rim stands `rimHeight` above its centre,
// opening into a flat disc of radius 2 at 3 s.
struct MineFan
{
    float radius, rimHeight;
};
MineFan ExplosiveMineFan(float time);
// The fan's rim: 40 points (x, z) of the unit circle from (0, 1) in 9-degree steps, and the first
// again.
constexpr int kMineCirclePoints = 41;
void FillMineCircle(float* circle);

// ---- Billboards and spikes ------------------------------------------------------------------------

// A matrix at `position` whose forward axis points at the camera, so the unit quad faces it.
Matrix4 Billboard(const Vec3& position, const Vec3& camera);
// One eye of an enemy's eye effect (side +1 or -1): 0.03 along world's right axis and 0.01 behind
// its centre, facing the camera.
Matrix4 EyeBillboard(const Matrix4& world, float side, const Vec3& camera);
// The frame of one muzzle-flash spike along d, seen along `view` (camera to flash): columns X, d, Z
// with X = normalize(d x view), Z = normalize(X x d), no translation. False (and nothing written)
// when d and view are parallel, so the spike has no width direction.
bool MuzzleSpikeFrame(const Vec3& d, const Vec3& view, Matrix4& out);

// ---- Names ---------------------------------------------------------------------------------------

// A content path with one number filled in ("...\\E_TEX_Caust%d.tga"), formatted into a bounded
// buffer of 256 characters; a longer result is cut there.
std::string NumberedPath(const char* format, int number);

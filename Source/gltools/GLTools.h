// GL utilities shared by the renderer and the render contexts: the texture-compression test, two
// immediate-mode shapes, uncompressed TGA reading and writing, and GLSL program loading through the
// ARB shader-object entry points. The file-format halves work without a GL context.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---- Extensions ----------------------------------------------------------------------------------
// True when `name` appears in the space-separated `list` as a whole word.
bool HasExtensionWord(const char* list, const char* name);
// True when the current context lists "GL_ARB_texture_compression".
bool HasTextureCompression();

// ---- Shapes --------------------------------------------------------------------------------------
// A torus around the z axis in the xy plane: 52 strips of 27 steps, with normals and texture
// coordinates.
void DrawTorus(float majorRadius, float minorRadius);
// A sphere centred on the origin with its poles on the z axis; stack 0 starts at the +z pole.
void DrawSphere(float radius, int slices, int stacks);

// ---- TGA files -----------------------------------------------------------------------------------
// The largest picture we accept on either side; anything bigger is a damaged or hostile file.
constexpr int32_t kMaxTgaSide = 8192;

struct TgaImage
{
    int32_t width = 0;
    int32_t height = 0;
    uint32_t internalFormat = 0; // GL internal format for the upload
    uint32_t pixelFormat = 0;    // GL pixel format of `pixels`
    int32_t bitsPerPixel = 0;
    std::vector<uint8_t> pixels; // rows in file order; empty when the file cannot be used

    bool Valid() const { return !pixels.empty(); }
};

// Reads an uncompressed true-colour (24 or 32 bits, type 2) or grey (8 bits, type 3) TGA; the
// image ID field is skipped. Colour-mapped, run-length and other kinds, empty or oversized pictures
// and files shorter than their pixels are refused. Rows are used in file order: the first stored
// row is texture row t = 0 (the descriptor's origin bit is not honoured).
TgaImage ReadTGA(const std::string& path);

// The 18-byte header of the game's own 24-bit screenshots.
std::vector<uint8_t> MakeTgaHeader24(int32_t width, int32_t height);
// Writes a 24-bit TGA from blue-green-red rows, bottom row first. False when it cannot be written.
bool WriteTGAFile(const std::string& path, int32_t width, int32_t height, const uint8_t* bgrPixels);
// Writes the front buffer's viewport as a 24-bit TGA.
bool WriteTGA(const std::string& path);

// The unpack alignment that fits rows of `rowBytes` bytes packed back to back, so an upload never
// reads past the end of the pixel memory.
int32_t UnpackAlignmentFor(int32_t rowBytes);

// ---- GLSL programs -------------------------------------------------------------------------------
// A shader file must be shorter than this, counted after CR LF has become LF.
constexpr int32_t MAX_SHADER_LENGTH = 16384;

// Reads a shader file whole into the one shared buffer and returns it (zero-terminated), or null
// when the file is missing or too long. The buffer is reused by every read.
const char* ReadShaderText(const std::string& path);
// Hands the file's text to the shader object. A prelude (lines such as "#define NAME 1") goes in
// front of the text, after its #version line when it starts with one; line numbers stay the file's.
bool LoadShaderSource(const std::string& path, uint32_t shader, const std::string& prelude = std::string());
// Compiles a vertex and a fragment file and links them; 0 when either fails to load, compile or
// link, so the caller's pass draws with fixed-function state. The prelude goes in front of both.
uint32_t LoadShaderPair(const std::string& vertexPath, const std::string& fragmentPath,
                        const std::string& prelude = std::string());

// The content tool's shared pieces: the generator registry, a small RGBA raster, and the
// file writers. The game's readers share none of this code, so a format fault cannot hide.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content
{

// A generator writes its files below the run directory ("<root>/Resource/...").
using GeneratorFn = bool (*)(const std::string& root);

struct Generator
{
    const char* name;
    GeneratorFn run;
};

std::vector<Generator>& Registry();

struct Registrar
{
    Registrar(const char* name, GeneratorFn fn) { Registry().push_back({name, fn}); }
};

#define HK_CONTENT_GENERATOR(name, fn) static ::content::Registrar hkContentRegistrar_##fn(name, fn)

// Joins the run directory and a game path written with backslashes ("Resource\Texture\...").
std::string OutPath(const std::string& root, const std::string& gamePath);
// Creates every folder of a file path.
bool MakeParentDirs(const std::string& path);
bool WriteFile(const std::string& path, const void* data, size_t size);
bool WriteText(const std::string& path, const std::string& text);

struct Rgba
{
    uint8_t r, g, b, a;
};

// Top-down RGBA picture; (0, 0) is the top-left pixel.
struct Image
{
    int width = 0, height = 0;
    std::vector<Rgba> pixels;

    Image() = default;
    Image(int w, int h, Rgba fill = {0, 0, 0, 255});
    Rgba& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    const Rgba& At(int x, int y) const { return pixels[size_t(y) * width + x]; }
    void Blend(int x, int y, Rgba c, float coverage = 1.0f);
    void FillRect(int x0, int y0, int x1, int y1, Rgba c);
    void VerticalGradient(Rgba top, Rgba bottom);
    void FillCircle(float cx, float cy, float radius, Rgba c);
    // Draws text with the bundled DejaVu font; returns false when the font cannot be opened.
    bool DrawText(const std::string& text, int x, int baseline, int pixelHeight, Rgba c, bool bold = true);
    int MeasureText(const std::string& text, int pixelHeight, bool bold = true);
};

// Writes an uncompressed TGA: 24 bits (no alpha) or 32 bits, bottom-up unless topDown is set.
bool WriteTga(const std::string& path, const Image& image, int bitsPerPixel, bool topDown = false);
// Writes an 8-bit grey TGA (image type 3) from the red channel.
bool WriteTgaGrey(const std::string& path, const Image& image);

// Cheap repeatable noise for procedural pictures.
float ValueNoise(float x, float y, uint32_t seed);
float FractalNoise(float x, float y, int octaves, uint32_t seed);

} // namespace content

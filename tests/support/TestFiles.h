// Test helpers that make files byte by byte, so the game's readers are checked against bytes we
// chose rather than against our own writers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace testfiles
{

// A fresh folder for this process's files (under /tmp), made on first use.
inline const std::string& TempDir()
{
    static std::string dir = [] {
        char pattern[] = "/tmp/hk-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

inline std::string TempPath(const std::string& name)
{
    return TempDir() + "/" + name;
}

inline bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

inline bool WriteText(const std::string& path, const std::string& text)
{
    return WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

// The text with its line `number` (1-based) replaced by `line`; the line end stays.
inline std::string ReplaceLine(std::string text, int number, const std::string& line)
{
    size_t start = 0;
    for (int i = 1; i < number && start != std::string::npos; ++i)
    {
        start = text.find('\n', start);
        if (start != std::string::npos)
            ++start;
    }
    if (start == std::string::npos)
        return text;
    const size_t end = text.find('\n', start);
    return text.replace(start, end == std::string::npos ? std::string::npos : end - start, line);
}

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    uint8_t buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

struct TgaLayout
{
    int width = 0;
    int height = 0;
    int bitsPerPixel = 24;
    int imageType = 2;
    int colourMapType = 0;
    std::vector<uint8_t> id; // the image ID field
};

// An 18-byte TGA header, the ID field and the given pixel bytes as they are.
inline std::vector<uint8_t> TgaBytes(const TgaLayout& layout, const std::vector<uint8_t>& pixels)
{
    std::vector<uint8_t> bytes(18, 0);
    bytes[0] = uint8_t(layout.id.size());
    bytes[1] = uint8_t(layout.colourMapType);
    bytes[2] = uint8_t(layout.imageType);
    bytes[12] = uint8_t(layout.width & 0xFF);
    bytes[13] = uint8_t(layout.width >> 8);
    bytes[14] = uint8_t(layout.height & 0xFF);
    bytes[15] = uint8_t(layout.height >> 8);
    bytes[16] = uint8_t(layout.bitsPerPixel);
    bytes.insert(bytes.end(), layout.id.begin(), layout.id.end());
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

// Pixel bytes counting up from `start`, enough for the picture.
inline std::vector<uint8_t> CountingPixels(const TgaLayout& layout, uint8_t start = 1)
{
    std::vector<uint8_t> pixels(size_t(layout.width) * layout.height * (layout.bitsPerPixel / 8));
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = uint8_t(start + i);
    return pixels;
}

} // namespace testfiles

// GL utilities: uncompressed TGA files read into memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TgaImage
{
    int32_t width = 0;
    int32_t height = 0;
    uint32_t internalFormat = 0; // GL internal format for the upload
    uint32_t pixelFormat = 0;    // GL pixel format of `pixels`
    std::vector<uint8_t> pixels; // empty when the file cannot be used
};

// Reads an uncompressed 8, 24 or 32-bit TGA; rows in file order.
TgaImage ReadTGA(const std::string& path);

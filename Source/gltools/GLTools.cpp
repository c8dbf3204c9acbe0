#include "gltools/GLTools.h"

#include "platform/Files.h"

#include <epoxy/gl.h>

#include <cstdio>

TgaImage ReadTGA(const std::string& path)
{
    TgaImage image;
    image.internalFormat = GL_RGB8;
    image.pixelFormat = GL_BGR;
    FILE* f = plat::OpenFile(path, "rb");
    if (!f)
        return image;
    uint8_t header[18];
    if (std::fread(header, 1, sizeof header, f) != sizeof header)
    {
        std::fclose(f);
        return image;
    }
    int32_t w = header[12] | (header[13] << 8);
    int32_t h = header[14] | (header[15] << 8);
    int bpp = header[16];
    if (bpp != 8 && bpp != 24 && bpp != 32)
    {
        std::fclose(f);
        return image;
    }
    std::vector<uint8_t> pixels(size_t(w) * h * (bpp / 8));
    if (std::fread(pixels.data(), 1, pixels.size(), f) != pixels.size())
    {
        std::fclose(f);
        return image;
    }
    std::fclose(f);
    image.width = w;
    image.height = h;
    image.pixels = std::move(pixels);
    if (bpp == 32)
    {
        image.internalFormat = GL_RGBA8;
        image.pixelFormat = GL_BGRA;
    }
    else if (bpp == 8)
    {
        image.internalFormat = GL_LUMINANCE8;
        image.pixelFormat = GL_LUMINANCE;
    }
    return image;
}

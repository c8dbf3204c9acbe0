// GL test fixture: one real Mesa context, on a normal 1024 x 768 window of the X server the test
// command provides, shared by the tests of a process. Results are checked by reading pixels back.
#pragma once

#include "platform/Platform.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <cstdint>
#include <vector>

namespace gltest
{

// Creates the window and context when there is none (on first use, and again after a test that
// made and destroyed a window of its own); false when no display can be had.
inline bool EnsureContext()
{
    return plat::HasWindow() || plat::CreateWindowAndContext({"gl test", 1024, 768, true});
}

// One pixel's red, green, blue and alpha, 0 to 255.
struct Rgba8
{
    int c[4];
    int& operator[](int i) { return c[i]; }
    int operator[](int i) const { return c[i]; }
    bool operator==(const Rgba8& o) const { return c[0] == o[0] && c[1] == o[1] && c[2] == o[2] && c[3] == o[3]; }
};

inline std::ostream& operator<<(std::ostream& os, const Rgba8& p)
{
    return os << "(" << p[0] << ", " << p[1] << ", " << p[2] << ", " << p[3] << ")";
}

// The pixel at (x, y) of the buffer being read (bottom-left origin).
inline Rgba8 ReadPixel(int x, int y)
{
    uint8_t p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2], p[3]};
}

// A block of RGBA pixels, rows bottom first.
inline std::vector<uint8_t> ReadRect(int x, int y, int w, int h)
{
    std::vector<uint8_t> pixels(size_t(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

inline bool Near(const Rgba8& a, const Rgba8& b, int tolerance, bool withAlpha = false)
{
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i)
        if (std::abs(a[i] - b[i]) > tolerance)
            return false;
    return true;
}

inline int Brightness(const Rgba8& p)
{
    return p[0] + p[1] + p[2];
}

inline GLint BoundFramebuffer()
{
    GLint fb = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &fb);
    return fb;
}

// Base of every GL test: fails the test when there is no context.
class GLTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(EnsureContext()) << "no GL context: run under an X server"; }
};

} // namespace gltest

/*
 * Provides stand-alone OpenGL helpers: extension lookup, two immediate-mode shapes, TGA pictures
 * in and out, and shader programs built from files. Whatever calls GL needs a current context,
 * while the TGA file functions and ReadShaderText touch only files and memory. WriteTGA copies the
 * window's pixels and hands them to WriteTGAFile; LoadShaderPair runs LoadShaderSource once per
 * stage, and that takes its text from the one static buffer ReadShaderText fills, so shader loads
 * must not overlap. Failures come back as false, null, 0 or an image without pixels, and nothing
 * is logged.
 */
#include "gltools/GLTools.h"

#include "platform/Files.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// ---- Extensions ----------------------------------------------------------------------------------

bool HasExtensionWord(const char* list, const char* name)
{
    // strstr finds an empty name at every position, so an empty name is refused instead of being
    // matched at a gap between words.
    if (!list || !name || !*name)
        return false;
    const size_t len = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name))
    {
        bool starts = at == list || at[-1] == ' ';
        // Both edges must be word edges: searching "GL_EXT_texture3D GL_EXT_texture" for
        // "GL_EXT_texture" rejects the first hit because a 3 follows it, then accepts the second.
        bool ends = at[len] == ' ' || at[len] == '\0';
        if (starts && ends)
            return true;
    }
    return false;
}

bool HasTextureCompression()
{
    // If GL returns null for the list, the search answers false, so the extension counts as
    // absent.
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return HasExtensionWord(list, "GL_ARB_texture_compression");
}

// ---- Shapes --------------------------------------------------------------------------------------

void DrawTorus(float majorRadius, float minorRadius)
{
    // The ring lies in the xy plane around the z axis, built from 52 strips of 27 vertex pairs
    // each.
    constexpr int kRings = 52, kSides = 26;
    constexpr double kTwoPi = 6.283185307179586;
    for (int i = 0; i < kRings; ++i)
    {
        double theta0 = i * kTwoPi / kRings, theta1 = (i + 1) * kTwoPi / kRings;
        glBegin(GL_TRIANGLE_STRIP);
        // The bound is inclusive: the pair at j = 26 repeats the place of j = 0 and closes the
        // tube, but carries texture coordinate 1 instead of 0.
        for (int j = 0; j <= kSides; ++j)
        {
            double phi = j * kTwoPi / kSides;
            double rho = majorRadius + minorRadius * std::cos(phi);
            double z = minorRadius * std::sin(phi);
            // The pair goes from theta0 to theta1 while phi rises, which winds the triangles
            // counterclockwise seen from outside. Swapping the two would turn the faces inward for
            // back-face culling.
            for (int side = 0; side < 2; ++side)
            {
                double theta = side == 0 ? theta0 : theta1;
                double nx = std::cos(phi) * std::cos(theta), ny = std::cos(phi) * std::sin(theta), nz = std::sin(phi);
                double n = std::sqrt(nx * nx + ny * ny + nz * nz);
                glTexCoord2f(float(i + side) / kRings, float(j) / kSides);
                glNormal3f(float(nx / n), float(ny / n), float(nz / n));
                glVertex3f(float(rho * std::cos(theta)), float(rho * std::sin(theta)), float(z));
            }
        }
        glEnd();
    }
}

// Strips run from the +z pole to the -z pole, with t falling from 1 to 0. With 2 stacks dPhi is a
// quarter turn, so the first strip spans pole to equator. A count of zero or less draws nothing,
// which also keeps the divisions below valid.
void DrawSphere(float radius, int slices, int stacks)
{
    if (slices <= 0 || stacks <= 0)
        return;
    constexpr double kPi = 3.141592653589793;
    const double dPhi = kPi / stacks, dTheta = 2.0 * kPi / slices;
    const float dt = 1.0f / stacks;
    float t = 1.0f;
    for (int i = 0; i < stacks; ++i)
    {
        double phi0 = i * dPhi, phi1 = phi0 + dPhi;
        glBegin(GL_TRIANGLE_STRIP);
        for (int j = 0; j <= slices; ++j)
        {
            // The last step uses theta = 0 again so the seam closes exactly.
            double theta = j == slices ? 0.0 : j * dTheta;
            // s still comes from j, so the closing pair gets s = 1 although its position is that
            // of s = 0; otherwise the last slice would squeeze the whole texture in backwards.
            float s = float(j) / slices;
            float st = float(std::sin(theta)), ct = float(std::cos(theta));
            float n0[3] = {-st * float(std::sin(phi0)), ct * float(std::sin(phi0)), float(std::cos(phi0))};
            float n1[3] = {-st * float(std::sin(phi1)), ct * float(std::sin(phi1)), float(std::cos(phi1))};
            glTexCoord2f(s, t);
            glNormal3fv(n0);
            glVertex3f(radius * n0[0], radius * n0[1], radius * n0[2]);
            glTexCoord2f(s, t - dt);
            glNormal3fv(n1);
            glVertex3f(radius * n1[0], radius * n1[1], radius * n1[2]);
        }
        glEnd();
        t -= dt;
    }
}

// ---- TGA files -----------------------------------------------------------------------------------

namespace
{
constexpr size_t kTgaHeaderSize = 18;
constexpr uint8_t kTgaTrueColour = 2;
constexpr uint8_t kTgaGrey = 3;

// Closes the file on every path out of a reader.
struct FileCloser
{
    FILE* f;
    ~FileCloser()
    {
        if (f)
            std::fclose(f);
    }
};

// Measures by seeking to the end and then back, so on success the caller's read position is
// unchanged. On -1 the position may have moved, and the caller has to give up on the file.
long RemainingBytes(FILE* f)
{
    long at = std::ftell(f);
    if (at < 0 || std::fseek(f, 0, SEEK_END) != 0)
        return -1;
    long end = std::ftell(f);
    if (end < 0 || std::fseek(f, at, SEEK_SET) != 0)
        return -1;
    return end - at;
}
} // namespace

// Size, depth and pixels are filled in only after the whole picture has been read, so a failure at
// any step returns an image that carries just the two default formats. Rows stay in file order.
TgaImage ReadTGA(const std::string& path)
{
    TgaImage image;
    image.internalFormat = GL_RGB8;
    image.pixelFormat = GL_BGR;
    FileCloser file{plat::OpenFile(path, "rb")};
    if (!file.f)
        return image;
    uint8_t header[kTgaHeaderSize];
    if (std::fread(header, 1, sizeof header, file.f) != sizeof header)
        return image;
    const uint8_t idLength = header[0], colourMapType = header[1], imageType = header[2];
    // Sizes are stored low byte first: bytes 0x00 and 0x02 give 512.
    const int32_t width = header[12] | (header[13] << 8);
    const int32_t height = header[14] | (header[15] << 8);
    const int bpp = header[16];
    // Only the kinds the game's pictures use: no colour map, no run-length packing.
    if (colourMapType != 0)
        return image;
    if (!(imageType == kTgaTrueColour && (bpp == 24 || bpp == 32)) && !(imageType == kTgaGrey && bpp == 8))
        return image;
    if (width <= 0 || height <= 0 || width > kMaxTgaSide || height > kMaxTgaSide)
        return image;
    // The optional ID field sits between header and pixels; with colour maps already refused,
    // nothing else does.
    if (idLength != 0 && std::fseek(file.f, idLength, SEEK_CUR) != 0)
        return image;
    const size_t bytes = size_t(width) * size_t(height) * size_t(bpp / 8);
    // A header may claim far more than the file holds; never allocate for pixels that are not there.
    long remaining = RemainingBytes(file.f);
    if (remaining < 0 || size_t(remaining) < bytes)
        return image;
    std::vector<uint8_t> pixels(bytes);
    if (std::fread(pixels.data(), 1, bytes, file.f) != bytes)
        return image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = bpp;
    image.pixels = std::move(pixels);
    if (bpp == 8)
    {
        image.internalFormat = GL_LUMINANCE8;
        image.pixelFormat = GL_LUMINANCE;
    }
    else
    {
        // Both depths are stored as RGBA; for 24-bit sources GL fills the missing alpha with 1.
        image.internalFormat = GL_RGBA8;
        image.pixelFormat = bpp == 24 ? GL_BGR : GL_BGRA;
    }
    return image;
}

// A width of 800 (0x320) is stored as 0x20, 0x03. The descriptor byte stays 0, which means a
// bottom-left origin and matches the row order of glReadPixels.
std::vector<uint8_t> MakeTgaHeader24(int32_t width, int32_t height)
{
    std::vector<uint8_t> header(kTgaHeaderSize, 0);
    header[2] = kTgaTrueColour;
    header[12] = uint8_t(width & 0xFF);
    header[13] = uint8_t((width >> 8) & 0xFF);
    header[14] = uint8_t(height & 0xFF);
    header[15] = uint8_t((height >> 8) & 0xFF);
    header[16] = 24;
    return header;
}

bool WriteTGAFile(const std::string& path, int32_t width, int32_t height, const uint8_t* bgrPixels)
{
    // The header has 16 bits for each side, so a larger size would be cut to its low bits and no
    // longer match the pixel data.
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF || !bgrPixels)
        return false;
    FILE* f = plat::OpenFile(path, "wb");
    if (!f)
        return false;
    std::vector<uint8_t> header = MakeTgaHeader24(width, height);
    const size_t bytes = size_t(width) * size_t(height) * 3;
    bool ok = std::fwrite(header.data(), 1, header.size(), f) == header.size();
    ok = ok && std::fwrite(bgrPixels, 1, bytes, f) == bytes;
    // fclose comes first in the expression so that the file is closed even after a failed write.
    // Its result counts because buffered data may reach the disk only here.
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

bool WriteTGA(const std::string& path)
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int32_t width = viewport[2], height = viewport[3];
    if (width <= 0 || height <= 0)
        return false;
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 3);
    // Rows must be packed without padding to fit the buffer: at width 801 a row is 2403 bytes, and
    // an alignment of 4 would advance 2404 per row and write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    GLint readBuffer = GL_BACK;
    // The selected read buffer is remembered here and put back after the copy, so later reads by
    // other code still come from the buffer they chose.
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glReadBuffer(GL_FRONT);
    glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
    // Mesa's software rasteriser on X cannot read a window's front buffer back (it reads as all
    // zero); its swap copies, so the back buffer still holds the picture just shown.
    if (std::all_of(pixels.begin(), pixels.end(), [](uint8_t v) { return v == 0; }))
    {
        // A picture that really is black also gets here; it simply costs a second read.
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
    }
    glReadBuffer(GLenum(readBuffer));
    return WriteTGAFile(path, width, height, pixels.data());
}

// For tightly packed rows: 400 bytes allow alignment 4, while 402 need 1, since GL would otherwise
// look for the next row at byte 404.
int32_t UnpackAlignmentFor(int32_t rowBytes)
{
    return rowBytes % 4 == 0 ? 4 : 1;
}

// ---- GLSL programs -------------------------------------------------------------------------------

namespace
{
// One buffer for every shader read, so loading a program allocates nothing for its text.
char g_shaderText[MAX_SHADER_LENGTH];
} // namespace

// The result points into the shared buffer and holds only until the next call; the caller must not
// free it. Null means that the file did not open or was too long.
const char* ReadShaderText(const std::string& path)
{
    FileCloser file{plat::OpenFile(path, "rb")};
    if (!file.f)
        return nullptr;
    // Read as a text stream would deliver it: CR LF becomes LF, a lone CR stays.
    int32_t count = 0;
    for (int c = std::fgetc(file.f); c != EOF;)
    {
        int next = std::fgetc(file.f);
        if (c == '\r' && next == '\n')
        {
            c = next;
            next = std::fgetc(file.f);
        }
        // One place is kept for the terminator. Text that is too long is refused whole, since a
        // cut shader could fail to compile or compile to something else.
        if (count >= MAX_SHADER_LENGTH - 1)
            return nullptr;
        g_shaderText[count++] = char(c);
        c = next;
    }
    g_shaderText[count] = '\0';
    return g_shaderText;
}

bool LoadShaderSource(const std::string& path, uint32_t shader, const std::string& prelude)
{
    const char* text = ReadShaderText(path);
    if (!text)
        return false;
    if (prelude.empty())
    {
        glShaderSourceARB(shader, 1, &text, nullptr);
        return true;
    }
    // A #version line must come before anything else but comments, so the prelude follows it.
    std::string head;
    const char* body = text;
    if (std::strncmp(text, "#version", 8) == 0)
    {
        const char* end = std::strchr(text, '\n');
        body = end ? end + 1 : text + std::strlen(text);
        head.assign(text, size_t(body - text));
        if (!end)
            head += '\n';
    }
    // Numbered as in the file: after "#line N" the next line counts as N + 1.
    head += prelude;
    // #line must start a line of its own, so a prelude without a final line end gets one.
    if (!prelude.empty() && prelude.back() != '\n')
        head += '\n';
    head += body == text ? "#line 0\n" : "#line 1\n";
    const char* strings[2] = {head.c_str(), body};
    glShaderSourceARB(shader, 2, strings, nullptr);
    return true;
}

// Returns a linked program that the caller owns, or 0 if either file, either compile or the link
// fails. The same prelude goes into both stages.
uint32_t LoadShaderPair(const std::string& vertexPath, const std::string& fragmentPath, const std::string& prelude)
{
    GLhandleARB vertex = glCreateShaderObjectARB(GL_VERTEX_SHADER_ARB);
    GLhandleARB fragment = glCreateShaderObjectARB(GL_FRAGMENT_SHADER_ARB);
    auto fail = [&]() -> uint32_t {
        glDeleteObjectARB(vertex);
        glDeleteObjectARB(fragment);
        return 0;
    };
    // The second load overwrites the text of the first; this works because glShaderSourceARB
    // copies the strings before it returns.
    if (!LoadShaderSource(vertexPath, vertex, prelude) || !LoadShaderSource(fragmentPath, fragment, prelude))
        return fail();
    glCompileShaderARB(vertex);
    glCompileShaderARB(fragment);
    GLint compiled = 0;
    glGetObjectParameterivARB(vertex, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
    if (!compiled)
        return fail();
    glGetObjectParameterivARB(fragment, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
    if (!compiled)
        return fail();
    GLhandleARB program = glCreateProgramObjectARB();
    glAttachObjectARB(program, vertex);
    glAttachObjectARB(program, fragment);
    glLinkProgramARB(program);
    // Attached shaders are only marked for deletion here. GL keeps them until the program goes, so
    // deleting the program later frees all three.
    glDeleteObjectARB(vertex);
    glDeleteObjectARB(fragment);
    // A program that does not link would fail every draw that uses it; program 0 draws with
    // fixed-function state instead.
    GLint linked = 0;
    glGetObjectParameterivARB(program, GL_OBJECT_LINK_STATUS_ARB, &linked);
    if (!linked)
    {
        glDeleteObjectARB(program);
        return 0;
    }
    return program;
}

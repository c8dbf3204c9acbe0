/*
 * Chooses, compiles on demand and binds the toon shader variant that suits the two GL lights. Use
 * reads the lights, ToonVariantKey packs them into three bits, and that key indexes the program,
 * its tried flag and its fDim location, and selects the #define lines for the build. The
 * constructor, Use and the destructor can all call GL, so the context must be current for each.
 */
#include "engine/contexts/ToonPrograms.h"

#include "gltools/GLTools.h"

#include <epoxy/gl.h>

#include <utility>

namespace
{
bool Grey(const float* colour)
{
    return colour[0] == colour[1] && colour[1] == colour[2];
}

// A position with w below one half is a direction, as the program has always told them apart.
bool IsPoint(const float* position)
{
    return position[3] >= 0.5f;
}
} // namespace

uint32_t ToonVariantKey(const float position0[4], const float position1[4], const float ambient0[4],
                        const float diffuse0[4], const float ambient1[4], const float diffuse1[4])
{
    const bool grey = Grey(ambient0) && Grey(diffuse0) && Grey(ambient1) && Grey(diffuse1);
    // A directional light 0 with a coloured point light 1 gives 0 | 2 | 0 = 2, the plain variant;
    // the same pair in grey gives 6.
    return (IsPoint(position0) ? 1u : 0u) | (IsPoint(position1) ? 2u : 0u) | (grey ? 4u : 0u);
}

std::string ToonVariantPrelude(uint32_t key)
{
    std::string prelude;
    prelude += (key & 1u) ? "#define LIGHT0_POINT 1\n" : "#define LIGHT0_POINT 0\n";
    prelude += (key & 2u) ? "#define LIGHT1_POINT 1\n" : "#define LIGHT1_POINT 0\n";
    prelude += (key & 4u) ? "#define GREY_LIGHTS 1\n" : "#define GREY_LIGHTS 0\n";
    return prelude;
}

CToonPrograms::CToonPrograms(std::string vertex, std::string fragment, uint32_t plainProgram)
    : vertexPath(std::move(vertex)), fragmentPath(std::move(fragment)), plain(plainProgram)
{
    programs[kPlainToonVariant] = plain;
    // Marked as tried so that Use never compiles this slot again; it is also the fallback for the
    // others.
    tried[kPlainToonVariant] = true;
    Locate(kPlainToonVariant);
}

CToonPrograms::~CToonPrograms()
{
    for (uint32_t key = 0; key < kVariants; ++key)
        if (programs[key] != 0 && programs[key] != plain)
            glDeleteObjectARB(programs[key]);
}

void CToonPrograms::Locate(uint32_t key)
{
    const uint32_t program = programs[key];
    dimLocation[key] = program ? glGetUniformLocationARB(program, "fDim") : -1;
}

uint32_t CToonPrograms::Use(float dim)
{
    if (plain == 0)
        return 0;
    float position[2][4], ambient[2][4], diffuse[2][4];
    for (int i = 0; i < 2; ++i)
    {
        const GLenum light = GLenum(GL_LIGHT0 + i);
        glGetLightfv(light, GL_POSITION, position[i]);
        glGetLightfv(light, GL_AMBIENT, ambient[i]);
        glGetLightfv(light, GL_DIFFUSE, diffuse[i]);
    }
    uint32_t key = ToonVariantKey(position[0], position[1], ambient[0], diffuse[0], ambient[1], diffuse[1]);
    if (!tried[key])
    {
        // Set before the build, so a variant that fails is not compiled again on every call.
        tried[key] = true;
        programs[key] = LoadShaderPair(vertexPath, fragmentPath, ToonVariantPrelude(key));
        Locate(key);
    }
    // A variant that did not build (the plain pair did, so it should not happen) draws with the
    // plain one: lit, if not by the right kinds of light.
    if (programs[key] == 0)
        key = kPlainToonVariant;
    glUseProgramObjectARB(programs[key]);
    // The uniform goes to the program in use, so this must follow glUseProgramObjectARB.
    glUniform1fARB(dimLocation[key], dim);
    return programs[key];
}

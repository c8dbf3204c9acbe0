// The hand-written programs of the tile and effect contexts: each pair compiles and links on Mesa,
// and keeps every input its context feeds it active (an input the compiler optimised away would
// make the context's uniform upload silently do nothing).
#include "gl/GLContext.h"

#include "gltools/GLTools.h"

#include <string>
#include <vector>

namespace
{
struct ProgramInputs
{
    const char* name;
    std::vector<const char*> uniforms;
};

class TileEffectPrograms : public gltest::GLTest
{
};
} // namespace

TEST_F(TileEffectPrograms, EveryPairLinksWithEveryInputItsContextSets)
{
    const ProgramInputs programs[] = {
        {"toonconveyor", {"fTime"}},
        {"dynamic", {"Noise", "Vis", "fElapsedTime", "vColorMod", "bOn"}},
        {"heat", {"Vis", "Noise", "Tex", "fElapsedTime"}},
        {"ice", {"vViewPosition", "Texture1", "Texture0"}},
        {"exmine", {"gradient", "caustic", "colorMap", "fTime", "fRevealed", "fSecondRevealed"}},
    };
    for (const ProgramInputs& p : programs)
    {
        SCOPED_TRACE(p.name);
        const std::string base = std::string("Resource\\Data\\Shaders\\") + p.name;
        const uint32_t program = LoadShaderPair(base + ".vp", base + ".fp");
        ASSERT_NE(program, 0u);
        for (const char* uniform : p.uniforms)
            EXPECT_NE(glGetUniformLocationARB(program, uniform), -1) << uniform;
        glDeleteObjectARB(program);
    }
}

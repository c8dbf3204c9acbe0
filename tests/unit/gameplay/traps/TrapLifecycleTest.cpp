// What every trap shares: Init registers its nodes and Shutdown removes them, as often as it is
// called; and the tuning files as shipped: every value read, names that exist, values that agree.
#include "gameplay/traps/Bone.h"
#include "gameplay/traps/ExMine.h"
#include "gameplay/traps/Rocket.h"
#include "gameplay/traps/SpikeTrap.h"
#include "gameplay/traps/StMine.h"
#include "gameplay/traps/TrapTuning.h"
#include "unit/gameplay/traps/TrapFixture.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace
{
using namespace traptest;

class TrapLifecycleTest : public TrapWorld
{
};

TEST_F(TrapLifecycleTest, ShutdownRemovesEveryNodeOnceAndMayRunAgain)
{
    CScene scene;
    GetRenderer()->scene = &scene;
    struct Case
    {
        const char* name;
        std::function<CTrap*()> make;
        size_t nodes; // the shape, and the effect the trap owns
    } cases[] = {
        {"spike trap", [] { return new CSpikeTrap(At({0, 0, 0})); }, 1},
        {"stasis mine", [] { return new CStMine(At({0, 0, 0})); }, 2},
        {"explosive mine", [] { return new CExMine(At({0, 0, 0})); }, 2},
        {"rocket", [] { return new CRocket(); }, 2},
        {"bone", [] { return new CBone(); }, 1},
    };
    for (const Case& c : cases)
    {
        CTrap* trap = c.make();
        ASSERT_EQ(trap->Init(), 0) << c.name;
        EXPECT_EQ(scene.nodes.size(), c.nodes) << c.name;
        EXPECT_EQ(trap->Shutdown(), 0) << c.name;
        EXPECT_TRUE(scene.nodes.empty()) << c.name;
        EXPECT_EQ(trap->Shutdown(), 0) << c.name;
        EXPECT_EQ(trap->renderId, -1) << c.name;
        EXPECT_EQ(trap->modelInstance, nullptr) << c.name;
        delete trap; // the destructor shuts down a third time
    }
    GetRenderer()->scene = nullptr;
}

// The text of a shipped file, or empty.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(TrapLifecycleTest, TheShippedTuningFilesAreReadWholeAndAgree)
{
    TrapClassData spikes, stasis, mines, rockets, bones;
    traps::ReadSpikeData(spikes);
    traps::ReadStasisData(stasis);
    traps::ReadExplosiveData(mines);
    traps::ReadRocketData(rockets);
    traps::ReadBoneData(bones);

    // The last value of each file was read (reading stops at the first missing one).
    EXPECT_GT(spikes.lifetime, spikes.rearmTime);
    EXPECT_GE(spikes.charges, 1);
    EXPECT_EQ(spikes.baseCharges, spikes.charges);
    EXPECT_GT(spikes.baseDamage, 0);
    EXPECT_GT(stasis.radius, 0.0f);
    EXPECT_GT(stasis.baseSlowFactor, 0.0f);
    EXPECT_LT(stasis.baseSlowFactor, 1.0f);
    EXPECT_EQ(stasis.slowFactor, stasis.baseSlowFactor);
    EXPECT_GT(mines.armDelay, 0.0f);
    EXPECT_LT(mines.armDelay, mines.lifetime); // or a mine would never arm
    EXPECT_GT(mines.blastRadius, 0.0f);
    EXPECT_EQ(mines.baseBlastRadius, mines.blastRadius);
    EXPECT_GT(mines.damage, 0);
    EXPECT_GT(rockets.blastRadius, 0.0f);
    EXPECT_GT(rockets.damage, 0);
    EXPECT_GT(bones.damage, 0);

    // Every model they name is in the model list, every sound path is a file of the run directory.
    const std::string list = ReadAll("Resource/Data/Lists/GameModels.txt");
    for (const TrapClassData* d : {&spikes, &stasis, &mines, &rockets, &bones})
        EXPECT_NE(list.find(d->modelName + " : "), std::string::npos) << d->modelName;
    for (const char* file : {"spikes", "stasis", "explosive", "rockets", "bone"})
    {
        std::istringstream lines(ReadAll(std::string("Resource/Data/Objects/Weapons/") + file + ".hko"));
        std::string line;
        int sounds = 0;
        while (std::getline(lines, line))
        {
            const size_t at = line.find("Resource\\");
            if (at == std::string::npos)
                continue;
            std::string path = line.substr(at);
            for (char& ch : path)
                if (ch == '\\')
                    ch = '/';
            EXPECT_TRUE(std::ifstream(path).good()) << file << ": " << path;
            ++sounds;
        }
        EXPECT_EQ(sounds, std::string(file) == "explosive" ? 2 : std::string(file) == "bone" ? 0 : 1) << file;
    }
}

} // namespace

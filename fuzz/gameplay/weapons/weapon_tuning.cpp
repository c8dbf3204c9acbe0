// The tuning readers of the weapons, the traps and the health orb, from a damaged copy of one of
// their real files or from arbitrary bytes. The readers open their files by fixed paths, so the
// target runs in a scratch folder where each of those paths is a link to the one memory file of
// the input: every reader then reads the input. They must stop cleanly wherever the text stops,
// and a trap's base values (the upgrades start from them) always equal what the file gave.
#include "FuzzFile.h"

#include "engine/math/Math3D.h"
#include "gameplay/traps/Trap.h"
#include "gameplay/traps/TrapTuning.h"
#include "gameplay/weapons/Bat.h"
#include "gameplay/weapons/Knife.h"
#include "gameplay/weapons/Pistol.h"
#include "gameplay/weapons/RocketLauncher.h"
#include "gameplay/weapons/Shotgun.h"
#include "gameplay/weapons/Sword.h"
#include "gameplay/world/HealthOrb.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The real files (absolute paths, for the damaged copies) and the scratch folder, made once.
struct Scratch
{
    std::vector<std::string> originals;
    fs::path folder;

    Scratch()
    {
        const std::string memory = MemoryFile(nullptr, 0);
        if (memory.empty())
            std::abort();
        // In the run directory, made afresh by each run: libFuzzer ends without running exit
        // handlers, so a folder elsewhere would be left behind.
        folder = fs::current_path() / "fuzz-scratch-weapon-tuning";
        std::error_code none;
        fs::remove_all(folder, none);
        for (const char* sub : {"Resource/Data/Objects/Weapons", "Resource/Data/Objects/weapons"})
        {
            const fs::path from = fs::current_path() / sub;
            fs::create_directories(folder / sub);
            for (const fs::directory_entry& entry : fs::directory_iterator(from, none))
                if (entry.path().extension() == ".hko")
                {
                    originals.push_back(entry.path().string());
                    fs::create_symlink(memory, folder / sub / entry.path().filename());
                }
        }
        if (originals.empty())
            std::abort();
        fs::current_path(folder);
    }
    static Scratch& Get()
    {
        static Scratch scratch;
        return scratch;
    }
};

// The pairs of current and base values each trap reader fills (the others it leaves alone).
enum Pairs : unsigned
{
    kCharges = 1,
    kDamage = 2,
    kBlast = 4,
    kSlow = 8,
};

void CheckTrap(const TrapClassData& d, unsigned pairs)
{
    if (((pairs & kCharges) && d.baseCharges != d.charges) || ((pairs & kDamage) && d.baseDamage != d.damage) ||
        ((pairs & kBlast) && !(d.baseBlastRadius == d.blastRadius)) ||
        ((pairs & kSlow) && !(d.baseSlowFactor == d.slowFactor)))
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Scratch& scratch = Scratch::Get();
    const std::string& base = scratch.originals[size > 0 ? (data[0] >> 1) % scratch.originals.size() : 0];
    const std::string path = FuzzFile(data, size, base.c_str());
    if (path.empty())
        return 0;

    const struct
    {
        void (*read)(TrapClassData&);
        unsigned pairs;
    } trapReaders[] = {{traps::ReadSpikeData, kCharges | kDamage},
                       {traps::ReadStasisData, kSlow},
                       {traps::ReadExplosiveData, kBlast},
                       {traps::ReadRocketData, kBlast},
                       {traps::ReadBoneData, 0}};
    for (const auto& reader : trapReaders)
    {
        TrapClassData d;
        reader.read(d);
        CheckTrap(d, reader.pairs);
    }

    Matrix4 aim = IdentityMatrix();
    CPistol::classData = WeaponClassData{};
    CPistol::LoadClassData();
    {
        CShotgun shotgun;
        shotgun.LoadClassData(aim);
        CRocketLauncher launcher;
        launcher.LoadClassData();
        CKnife knife;
        knife.LoadClassData(aim);
        CBat bat;
        bat.LoadClassData(aim);
        CSword sword;
        sword.LoadClassData(aim);
    }
    CHealthOrb::classData = HealthOrbClassData{};
    CHealthOrb::LoadClassDataFrom(path);
    return 0;
}

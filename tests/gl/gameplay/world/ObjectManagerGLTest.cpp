// The object manager's load and clear with the game's own content: the class data of every kind
// points into the model and clip libraries only while they hold what it points at.
#include "gl/RendererFixture.h"

#include "engine/models/AnimationManager.h"
#include "engine/models/ModelManager.h"
#include "gameplay/enemies/Abomination.h"
#include "gameplay/enemies/ESkeleton.h"
#include "gameplay/enemies/Ghoul.h"
#include "gameplay/enemies/Necromancer.h"
#include "gameplay/enemies/Zombie.h"
#include "gameplay/player/Player.h"
#include "gameplay/weapons/Bat.h"
#include "gameplay/weapons/Knife.h"
#include "gameplay/weapons/Pistol.h"
#include "gameplay/weapons/RocketLauncher.h"
#include "gameplay/weapons/Shotgun.h"
#include "gameplay/weapons/Sword.h"
#include "gameplay/world/ObjectManager.h"
#include "gameplay/world/TuningFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

namespace
{
// Loads real content, then empties the libraries or reads a cut-off player file, and looks for
// pointers left in the class data. The HoldsAny overloads reduce each kind's data to a yes or no.
// That data is static and outlives a test, so TearDown destroys the object manager and resets the
// level before the base fixture ends.
class ObjectManagerGL : public gltest::RendererTest
{
  protected:
    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp failed or skipped, and there may be no renderer
        // then.
        if (renderer)
        {
            CObjectManager::DestroyInstance();
            renderer->ResetLevel();
        }
        RendererTest::TearDown();
    }
};

// One clip that is not null among the whole array is enough, as is a single alias.
bool HoldsAny(const PlayerClassData& d)
{
    return d.topModel || d.bottomModel || !d.aliases.empty() ||
           std::any_of(std::begin(d.clips), std::end(d.clips), [](CAnimation* c) { return c != nullptr; });
}
// Enemy clips are separate fields, so a new one has to be added here or a pointer left in it goes
// unnoticed.
bool HoldsAny(const EnemyClassData& d)
{
    const EnemyClips& c = d.clips;
    return d.model || d.enragedModel || !d.aliases.empty() || c.defaultClip || c.idle || c.walk || c.attack ||
           c.attack1 || c.attack2 || c.leap || c.rez || c.die;
}
bool HoldsAny(const WeaponClassData& d)
{
    return d.model != nullptr;
}
} // namespace

TEST_F(ObjectManagerGL, ClearingTheLibrariesDropsEveryKindsPointersIntoThem)
{
    const struct
    {
        const char* kind;
        // Evaluated anew at each call, so the same row serves before and after the clearing.
        std::function<bool()> holds;
        bool loaded; // the object manager's Load reads it (the rest are read as their weapon is made)
    } kinds[] = {
        {"player", [] { return HoldsAny(CPlayer::classData); }, true},
        {"zombie", [] { return HoldsAny(CZombie::classData); }, true},
        {"ghoul", [] { return HoldsAny(CGhoul::classData); }, true},
        {"abomination", [] { return HoldsAny(CAbomination::classData); }, true},
        {"skeleton", [] { return HoldsAny(CESkeleton::classData); }, true},
        {"Surgeon", [] { return HoldsAny(CNecromancer::classData); }, true},
        {"pistol", [] { return HoldsAny(CPistol::classData); }, true},
        {"knife", [] { return HoldsAny(CKnife::classData); }, false},
        {"bat", [] { return HoldsAny(CBat::classData); }, false},
        {"sword", [] { return HoldsAny(CSword::classData); }, false},
        {"shotgun", [] { return HoldsAny(CShotgun::classData); }, false},
        {"rocket launcher", [] { return HoldsAny(CRocketLauncher::classData); }, false},
    };
    CObjectManager* objects = CObjectManager::GetInstance();
    objects->Load(GameMode::Campaign);
    for (const auto& k : kinds)
    {
        // Rows marked false are skipped and not expected to be empty, since static data may
        // already have been filled earlier in the process.
        if (k.loaded)
            EXPECT_TRUE(k.holds()) << k.kind << ": the load resolves its models and clips";
    }
    // Makes sure there is something to clear; otherwise the checks below could pass without
    // proving anything.
    ASSERT_FALSE(CModelManager::GetInstance()->models.empty());

    // From here every row counts, including the weapons that the load did not have to read.
    objects->ClearAll();
    for (const auto& k : kinds)
        EXPECT_FALSE(k.holds()) << k.kind << " still points into the emptied libraries";
}

TEST_F(ObjectManagerGL, APlayerFileThatStopsBeforeItsAliasesLeavesNoneOfTheEarlierRead)
{
    CObjectManager::GetInstance()->Load(GameMode::Campaign);
    // Both assertions show that the first read left something behind for the second to drop.
    ASSERT_FALSE(CPlayer::classData.aliases.empty());
    ASSERT_NE(CPlayer::classData.clips[ALIAS_DEFAULT_TOP], nullptr);
    // The text ends after a model label with no value, so the reader meets no alias at all.
    CTuningFile broken = CTuningFile::FromText("Top Model: \n");
    // Reads into the same static data as the load did; entries not reset first would survive from
    // that earlier read.
    CPlayer::ReadClassData(broken);
    EXPECT_TRUE(CPlayer::classData.aliases.empty());
    EXPECT_EQ(CPlayer::classData.clips[ALIAS_DEFAULT_TOP], nullptr);
}


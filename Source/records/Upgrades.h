// The upgrade table: for the player and each of the nine weapons, whether it is owned, its
// price and the bought levels of its three upgrades with their maxima, prices and steps.
// Prices, maxima and steps come from the upgrade info file; ownership and levels belong to the
// profile. The profile manager owns the one table and keeps it across profiles; the upgrade
// menu buys and refunds; the player applies the levels to itself and its weapons. The appliers
// act on gameplay objects and are compiled with them (gameplay/player/UpgradeAppliers.cpp):
// this header names those classes only to declare them, and the records code never calls them.
#pragma once

#include "engine/app/TextStream.h"

#include <cstdint>

class CBaseObject;
class CWeapon;
class CPlayer;
class CKnife;
class CBat;
class CSword;
class CPistol;
class CShotgun;
class CRocketLauncher;
class CSpikeLayer;
class CSTMineLayer;
class CExMineLayer;

struct CUpgradeEntry
{
    bool available = false; // the weapon is owned
    int32_t unlockCost = 0; // points to buy the weapon
    uint32_t level[3] = {}; // bought levels of upgrades 1, 2 and 3
    uint32_t maxLevel[3] = {};
    int32_t cost[3] = {}; // price of one level
    float step[3] = {};   // effect of one level
};

class CUpgrades
{
  public:
    // Indexed by WeaponKind, 0 being the player.
    static constexpr int kEntryCount = 10;
    static constexpr const char* kInfoPath = "Resource\\Data\\Objects\\UpgradeInfo.hku";

    // The default table, read from the upgrade info file.
    CUpgrades();
    // The default table, read from the given info text instead.
    explicit CUpgrades(CTextReader& info);

    // kind 0 to 9; any other value gives the player's entry.
    CUpgradeEntry& GetEntry(int kind);
    // Points for every bought level and every bought weapon; levels and ownership return to
    // the defaults.
    int32_t RefundAll();
    // Sets the values of the player or of one of its weapons from the bought levels. Every
    // value is computed from values it never writes, so applying again changes nothing.
    void Apply(CBaseObject* object) const;

    // The upgrades block of the profile file. Nothing is written to a writer that is not open.
    void Save(CTextWriter& out) const;
    // Reads the upgrades block, starting right behind the profile header's last value. True
    // when the block was read whole; on a failed read the values read so far stand, the others
    // keep what the table held, and the reader stays failed for the statistics block.
    bool Load(CTextReader& in);

    // Reads the info file; a missing file keeps the current values.
    void LoadInfo();
    // True when the whole info text was read; a failed read keeps what was read before it.
    bool LoadInfo(CTextReader& in);

    CUpgradeEntry entries[kEntryCount];

  private:
    // A 64-bit sum brought into the 32-bit range by clamping, for refunds and raised values.
    static int32_t Saturate(int64_t value);

    void SetDefaults();
    bool ReadInfoEntry(CTextReader& in, CUpgradeEntry& entry);
    void SaveEntry(CTextWriter& out, const CUpgradeEntry& entry) const;
    bool LoadEntry(CTextReader& in, CUpgradeEntry& entry);

    // Runs the applier when the weapon is of the applier's class.
    template <typename T> void ApplyAs(CWeapon& weapon, void (CUpgrades::*applier)(T&) const) const;

    void ApplyPlayer(CPlayer& player) const;
    void ApplyKnife(CKnife& knife) const;
    void ApplyBat(CBat& bat) const;
    void ApplySword(CSword& sword) const;
    void ApplyPistol(CPistol& pistol) const;
    void ApplyShotgun(CShotgun& shotgun) const;
    void ApplyRocketLauncher(CRocketLauncher& launcher) const;
    void ApplySpikeLayer(CSpikeLayer& layer) const;
    void ApplyStMineLayer(CSTMineLayer& layer) const;
    void ApplyExMineLayer(CExMineLayer& layer) const;
};

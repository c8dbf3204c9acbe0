// The collision manager's hit resolution for the player's pistol, shotgun and melee weapons: find
// the live enemies a shot or blow reaches, damage them, count every statistic of the hit and lay
// the bullet trails. Nothing is kept between calls.
#include "gameplay/level/CollisionManager.h"

#include "engine/math/Frustum.h"
#include "engine/math/Geometry.h"
#include "engine/models/Model.h"
#include "gameplay/effects/BulletTrailEffect.h"
#include "gameplay/enemies/Enemy.h"
#include "gameplay/level/CollisionTree.h"
#include "gameplay/player/Player.h"
#include "gameplay/weapons/Bat.h"
#include "gameplay/weapons/Knife.h"
#include "gameplay/weapons/Pistol.h"
#include "gameplay/world/ObjectManager.h"
#include "records/StatsManager.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr int kKindCount = 5; // EnemyKind 0 to 4 name the per-kind keys
constexpr float kMissTrailLength = 100.0f;
// A bat hit lifts the enemy at least this much (the y of the knock-back direction before it is
// normalised).
constexpr float kMinKnockBackLift = 0.5f;

// The statistics one weapon counts its hits under.
struct HitKeys
{
    const char* damage;
    // Entry k belongs to EnemyKind value k, and KindIndex supplies k. A new kind needs a larger
    // kKindCount and one more string in each table, because a short brace list compiles and leaves
    // a null key at its end.
    const char* hitBy[kKindCount];
    const char* killed[kKindCount];
    const char* totalKills;
    // Holds the kills of a single shot or blow, not a running total.
    const char* mostAtOnce;
    // Goes up once per shot or blow that lands, however many enemies it reaches, so that it can be
    // divided by uses.
    const char* timesHit;
    const char* timesMissed;
    const char* accuracy;
    // Only read here. The weapon classes count it when a shot is fired or a swing begins, so the
    // string has to match theirs exactly or the accuracy would be worked out from the wrong count.
    const char* uses;
};

// The strings are matched to the fields of HitKeys by position alone. They all have the same type,
// so two swapped entries would still compile and count under the wrong key.
const HitKeys kPistolKeys{
    "nWeapon.Pistol.Total Damage",
    {"nEnemy.Zombie.Hit by Pistol", "nEnemy.Ghoul.Hit by Pistol", "nEnemy.Abomination.Hit by Pistol",
     "nEnemy.Skeleton.Hit by Pistol", "nEnemy.Surgeon.Hit by Pistol"},
    {"nWeapon.Pistol.Zombies Killed", "nWeapon.Pistol.Ghouls Killed", "nWeapon.Pistol.Abominations Killed",
     "nWeapon.Pistol.Skeletons Killed", "nWeapon.Pistol.Surgeons Killed"},
    "nWeapon.Pistol.Total Enemies Killed",
    "nWeapon.Pistol.Most Enemies Killed At Once",
    "nWeapon.Pistol.Times Hit",
    "nWeapon.Pistol.Times Missed",
    "fWeapon.Pistol.Accuracy",
    "nWeapon.Pistol.Times Fired"};

const HitKeys kShotgunKeys{
    "nWeapon.Shotgun.Total Damage",
    {"nEnemy.Zombie.Hit by Shotgun", "nEnemy.Ghoul.Hit by Shotgun", "nEnemy.Abomination.Hit by Shotgun",
     "nEnemy.Skeleton.Hit by Shotgun", "nEnemy.Surgeon.Hit by Shotgun"},
    {"nWeapon.Shotgun.Zombies Killed", "nWeapon.Shotgun.Ghouls Killed", "nWeapon.Shotgun.Abominations Killed",
     "nWeapon.Shotgun.Skeletons Killed", "nWeapon.Shotgun.Surgeons Killed"},
    "nWeapon.Shotgun.Total Enemies Killed",
    "nWeapon.Shotgun.Most Enemies Killed At Once",
    "nWeapon.Shotgun.Times Hit",
    "nWeapon.Shotgun.Times Missed",
    "fWeapon.Shotgun.Accuracy",
    "nWeapon.Shotgun.Times Fired"};

// The three melee tables end their damage key in "Total Damage Done", where the two gun tables use
// "Total Damage".
const HitKeys kKnifeKeys{
    "nWeapon.Knife.Total Damage Done",
    {"nEnemy.Zombie.Hit by Knife", "nEnemy.Ghoul.Hit by Knife", "nEnemy.Abomination.Hit by Knife",
     "nEnemy.Skeleton.Hit by Knife", "nEnemy.Surgeon.Hit by Knife"},
    {"nWeapon.Knife.Zombies Killed", "nWeapon.Knife.Ghouls Killed", "nWeapon.Knife.Abominations Killed",
     "nWeapon.Knife.Skeletons Killed", "nWeapon.Knife.Surgeons Killed"},
    "nWeapon.Knife.Total Enemies Killed",
    "nWeapon.Knife.Most Enemies Killed At Once",
    "nWeapon.Knife.Times Hit",
    "nWeapon.Knife.Times Missed",
    "fWeapon.Knife.Accuracy",
    "nWeapon.Knife.Times Used"};

const HitKeys kBatKeys{
    "nWeapon.Bat.Total Damage Done",
    {"nEnemy.Zombie.Hit by Bat", "nEnemy.Ghoul.Hit by Bat", "nEnemy.Abomination.Hit by Bat",
     "nEnemy.Skeleton.Hit by Bat", "nEnemy.Surgeon.Hit by Bat"},
    {"nWeapon.Bat.Zombies Killed", "nWeapon.Bat.Ghouls Killed", "nWeapon.Bat.Abominations Killed",
     "nWeapon.Bat.Skeletons Killed", "nWeapon.Bat.Surgeons Killed"},
    "nWeapon.Bat.Total Enemies Killed",
    "nWeapon.Bat.Most Enemies Killed At Once",
    "nWeapon.Bat.Times Hit",
    "nWeapon.Bat.Times Missed",
    "fWeapon.Bat.Accuracy",
    "nWeapon.Bat.Times Used"};

const HitKeys kSwordKeys{
    "nWeapon.Sword.Total Damage Done",
    {"nEnemy.Zombie.Hit by Sword", "nEnemy.Ghoul.Hit by Sword", "nEnemy.Abomination.Hit by Sword",
     "nEnemy.Skeleton.Hit by Sword", "nEnemy.Surgeon.Hit by Sword"},
    {"nWeapon.Sword.Zombies Killed", "nWeapon.Sword.Ghouls Killed", "nWeapon.Sword.Abominations Killed",
     "nWeapon.Sword.Skeletons Killed", "nWeapon.Sword.Surgeons Killed"},
    "nWeapon.Sword.Total Enemies Killed",
    "nWeapon.Sword.Most Enemies Killed At Once",
    "nWeapon.Sword.Times Hit",
    "nWeapon.Sword.Times Missed",
    "fWeapon.Sword.Accuracy",
    "nWeapon.Sword.Times Used"};

// Head and body shots are counted per enemy kind and not per weapon; FirePistol is the one place
// here that tells them apart.
const char* const kHeadShotKeys[kKindCount] = {"nEnemy.Zombie.Head Shots", "nEnemy.Ghoul.Head Shots",
                                               "nEnemy.Abomination.Head Shots", "nEnemy.Skeleton.Head Shots",
                                               "nEnemy.Surgeon.Head Shots"};
const char* const kBodyShotKeys[kKindCount] = {"nEnemy.Zombie.Body Shots", "nEnemy.Ghoul.Body Shots",
                                               "nEnemy.Abomination.Body Shots", "nEnemy.Skeleton.Body Shots",
                                               "nEnemy.Surgeon.Body Shots"};

CStatsManager* Stats()
{
    return CStatsManager::GetInstance();
}

void Count(const char* key)
{
    Stats()->AddStat(key, 1.0f);
}

// The index of an enemy's kind in the per-kind keys; an out-of-range kind is counted as a zombie.
int KindIndex(const CEnemy& enemy)
{
    const int k = static_cast<int>(enemy.enemyKind);
    return k >= 0 && k < kKindCount ? k : 0;
}

// Works out the percentage from the session's counts, so the use and the hit or miss must be
// counted first: 3 hits in 4 uses give 75. With no uses yet it stores 0 instead of dividing by
// zero.
void StoreAccuracy(const HitKeys& keys)
{
    const float uses = Stats()->GetSessionStat(keys.uses);
    const float hit = Stats()->GetSessionStat(keys.timesHit);
    Stats()->SetStat(keys.accuracy, uses == 0.0f ? 0.0f : hit / uses * 100.0f, false);
}

// Callers come here only when kills is above 0, so a shot that kills nobody leaves both records
// alone. The second key is shared by all the weapons.
void StoreMostAtOnce(const HitKeys& keys, int kills)
{
    Stats()->SetStat(keys.mostAtOnce, static_cast<float>(kills), true);
    Stats()->SetStat("nPlayer.Most Enemies Killed at Once", static_cast<float>(kills), true);
}

// Damages an enemy; true when this hit took its health from above 0 to 0 or below, so an enemy
// already at 0 is never counted twice.
bool Damage(CEnemy& enemy, int amount)
{
    // Health has to be read before TakeDamage changes it. Going from 10 to -5 returns true; a
    // further hit that starts at -5 returns false.
    const int32_t before = enemy.health;
    enemy.TakeDamage(amount, false);
    return before > 0 && enemy.health <= 0;
}

// Adds to the caller's kills as well as the statistics, because StoreMostAtOnce needs the number
// for this one shot or blow.
void CountKill(const HitKeys& keys, const CEnemy& enemy, int& kills)
{
    kills += 1;
    Count(keys.killed[KindIndex(enemy)]);
    Count(keys.totalKills);
}

// The enemy's collision sphere in the world; false for an enemy without a model.
bool EnemySphere(const CEnemy& enemy, BoundingSphere& out)
{
    // out is left unset on false. The firing methods may ignore the result for enemies that have
    // already passed this test or InVolume, since both refuse an enemy without a model.
    if (!enemy.model)
        return false;
    out = CCollisionManager::TransformSphere(enemy.model->sphere, FrameToMatrix(enemy.frame));
    return true;
}

// A volume whose height, field of view or depth range is not above zero, or that was never hung
// on a matrix, holds nothing (its planes would otherwise take in every sphere).
bool VolumeCanHit(const CFrustum& volume)
{
    // The aspect is a width divided by a height, so a height of 0 makes it infinite or not a
    // number. A plain comparison with zero would let infinity through, hence the isfinite tests.
    return volume.transform != nullptr && volume.fov > 0.0f && volume.farDistance > volume.nearDistance &&
           std::isfinite(volume.aspect) && volume.aspect > 0.0f && std::isfinite(volume.fov);
}

bool InVolume(const CFrustum& volume, const CEnemy& enemy)
{
    if (!enemy.model)
        return false;
    float depth = 0.0f;
    return SphereInFrustum(volume, enemy.model->sphere, FrameToMatrix(enemy.frame), depth);
}

CPlayer* Player()
{
    return CObjectManager::GetInstance()->player;
}

// Where bullet trails start: the player's pistol's muzzle flash.
Vec3 MuzzleStart(const Vec3& fallback)
{
    // The cast gives null both for a missing pistol and for a weapon of another class. The flash
    // is tested too, because MuzzlePosition answers with the world's origin when there is none,
    // and the trail would start there.
    if (CPlayer* player = Player())
        if (auto* pistol = dynamic_cast<CPistol*>(player->GetWeapon(WeaponKind::Pistol)))
            if (pistol->flash)
                return pistol->MuzzlePosition();
    return fallback;
}

// The trail is allocated here and handed to the object manager, and no pointer to it is kept. Init
// runs before the fields are set, so nothing it writes can replace them.
void LayTrail(const Vec3& start, const Vec3& end)
{
    auto* trail = new CBulletTrailEffect();
    trail->Init();
    trail->start = start;
    trail->end = end;
    trail->alpha = 0.0f;
    CObjectManager::GetInstance()->AddEffect(trail);
}

// Appends to out without clearing it, so that walls and ground can be gathered into one list; the
// caller clears it first. A missing or empty tree adds nothing.
void GatherTriangles(CCollisionTree* tree, const AABB& box, std::vector<CTriangle>& out)
{
    if (!tree || !tree->root)
        return;
    static std::vector<CTreeNodeData*> leaves;
    leaves.clear();
    tree->Query(box, tree->root, leaves);
    for (const CTreeNodeData* leaf : leaves)
        out.insert(out.end(), leaf->triangles.begin(), leaf->triangles.end());
}
} // namespace

// The finer test after the enemy's whole sphere has been hit: each mesh has its own sphere, moved
// by the animated pose. The first mesh in list order that the ray meets decides the result, not
// the nearest. A hit also lays the bullet trail, so call this once per enemy and shot. headShot is
// only ever raised, so the caller must pass it in as false.
bool CCollisionManager::HitTestMeshes(CEnemy* enemy, const Ray& shot, bool& headShot)
{
    if (!enemy || !enemy->model || !enemy->modelInstance)
        return false;
    const CModel& m = *enemy->model;
    const CModelInstance& instance = *enemy->modelInstance;
    for (size_t i = 0; i < m.meshes.size(); ++i)
    {
        // Mesh i is moved by bone matrix i, so the mesh list and the bone numbering have to stay
        // in step.
        const Matrix4 W = MultiplyMatrix(instance.world, m.GetBoneMatrix(static_cast<int32_t>(i), instance));
        const BoundingSphere sphere{m.meshes[i].sphere.radius, TransformPoint(W, m.meshes[i].sphere.centre)};
        if (!RayHitsSphere(shot, sphere))
            continue;
        // Matches any mesh name that begins with "head", in lower case only: "head_1" counts and
        // "Head" does not. Names shorter than four letters simply fail to match.
        if (m.meshes[i].name.compare(0, 4, "head") == 0)
            headShot = true;
        LayTrail(MuzzleStart(shot.origin), sphere.centre);
        return true;
    }
    return false;
}

// Gathers the live enemies whose sphere the ray meets, nearest first, then walks them until one
// stops the shot. Line of sight and the mesh test are left to the second loop, so they run only
// for enemies the shot can reach. The trail of a hit comes from HitTestMeshes; a miss lays its own
// at the end.
void CCollisionManager::FirePistol(const Ray& shot, int damage, bool pierce)
{
    // Candidates in ascending distance from the shot's origin to their frame positions; among equal
    // distances the enemy found first stays first.
    static std::vector<std::pair<float, CEnemy*>> candidates;
    candidates.clear();
    for (CEnemy* enemy : CObjectManager::GetInstance()->liveEnemies)
    {
        BoundingSphere sphere;
        if (enemy->dead || !EnemySphere(*enemy, sphere) || !RayHitsSphere(shot, sphere))
            continue;
        // Squared distances sort in the same order as true ones and need no square root.
        const float d = Vec3DistanceSquared(shot.origin, enemy->frame.position);
        // Inserts before the first entry that is strictly further away. With 4 and 9 in the list,
        // a new 9 goes after the old one and a new 5 goes between them.
        auto at = std::find_if(candidates.begin(), candidates.end(), [d](const auto& c) { return c.first > d; });
        candidates.insert(at, {d, enemy});
    }

    int hits = 0, kills = 0;
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        CEnemy& enemy = *candidates[i].second;
        BoundingSphere sphere;
        EnemySphere(enemy, sphere);
        // An enemy out of sight does not stop the shot, but it keeps its place in the order. If
        // the nearest is out of sight, a body shot on the next still takes a quarter.
        if (!HasLineOfSight({shot.origin, sphere.centre}, Vec3DistanceSquared(shot.origin, sphere.centre)))
            continue;
        bool headShot = false;
        if (!HitTestMeshes(&enemy, shot, headShot))
            continue;
        hits += 1;
        // A body shot's share goes by the enemy's place in the distance order: the second takes a
        // quarter, the third a half, and a body shot further back ends the shot.
        int amount = damage * 2;
        if (!headShot)
        {
            // hits has already gone up, so a shot that ends here is not counted as a miss.
            if (i >= 3)
                break;
            // With a damage of 50, body shots take 50, 12 (12.5 cut down) and 25 at the first,
            // second and third place, while a head shot takes 100 at any place.
            amount = i == 0 ? damage : i == 1 ? static_cast<int>(damage * 0.25f) : static_cast<int>(damage * 0.5f);
        }
        const bool killed = Damage(enemy, amount);
        Stats()->AddStat(kPistolKeys.damage, static_cast<float>(damage));
        Count(kPistolKeys.hitBy[KindIndex(enemy)]);
        if (killed)
            CountKill(kPistolKeys, enemy, kills);
        Count(headShot ? kHeadShotKeys[KindIndex(enemy)] : kBodyShotKeys[KindIndex(enemy)]);
        // Without pierce the shot ends at the first enemy it damages. Enemies that were skipped
        // above do not use it up.
        if (!pierce)
            break;
    }
    if (kills > 0)
        StoreMostAtOnce(kPistolKeys, kills);
    if (hits > 0)
        Count(kPistolKeys.timesHit);
    else
    {
        Count(kPistolKeys.timesMissed);
        // The miss trail ends where the shot first leaves the level within its reach: the last
        // crossing in list order over the wall triangles, then the ground's.
        Vec3 end = Vec3Add(shot.origin, Vec3Scale(shot.direction, kMissTrailLength));
        // The corners are sorted per axis because the shot may run towards lower coordinates; the
        // box gives its maximum corner first and then its minimum. It only narrows down which tree
        // leaves are searched.
        const AABB box{{std::max(shot.origin.x, end.x), std::max(shot.origin.y, end.y), std::max(shot.origin.z, end.z)},
                       {std::min(shot.origin.x, end.x), std::min(shot.origin.y, end.y), std::min(shot.origin.z, end.z)}};
        static std::vector<CTriangle> triangles;
        triangles.clear();
        // Walls go in before ground because the last crossing in the list wins; swapping the two
        // calls would let a wall's crossing replace the ground's.
        GatherTriangles(walls, box, triangles);
        GatherTriangles(ground, box, triangles);
        SegmentHitsTriangles(triangles, {shot.origin, end}, end);
        // The crossing was found along the aim from the shot's origin, but the trail is drawn from
        // the muzzle, so the two lines differ slightly and meet at the end point.
        LayTrail(MuzzleStart(shot.origin), end);
    }
    StoreAccuracy(kPistolKeys);
}

// Strikes every live enemy in the volume with the full damage, unlike the shotgun, which divides
// its damage. The return value tells CMeleeWeapon::Use whether to play the hit or the miss sound.
bool CCollisionManager::MeleeHit(const CFrustum& volume, int damage, CBat* bat, CKnife* knife)
{
    // The pointers serve as the weapon's identity: a knife comes first, then a bat, and two nulls
    // mean the sword.
    const HitKeys& keys = knife ? kKnifeKeys : bat ? kBatKeys : kSwordKeys;
    bool hitAny = false;
    int hits = 0, kills = 0;
    // Tested once, as the volume is the same for all enemies. If it fails, each enemy is passed
    // over and the blow is counted as a miss.
    const bool canHit = VolumeCanHit(volume);
    for (CEnemy* enemy : CObjectManager::GetInstance()->liveEnemies)
    {
        if (!canHit || enemy->dead || !InVolume(volume, *enemy))
            continue;
        const bool killed = Damage(*enemy, damage);
        hitAny = true;
        hits += 1;
        // Has to come before the knock-back below, which sets airborne itself; after it, every
        // ghoul hit by the bat would count as leaping.
        if (bat && !knife && enemy->enemyKind == EnemyKind::Ghoul && enemy->airborne)
            Count("nEnemy.Ghoul.Hit by Bat While Leaping");
        Count(keys.hitBy[KindIndex(*enemy)]);
        Stats()->AddStat(keys.damage, static_cast<float>(damage));
        if (bat && !knife)
        {
            CPlayer* player = Player();
            // Without a player the frame sits on the enemy's own position, so the direction has no
            // length and the frame's forward is used instead.
            const Frame from = player ? player->frame : Frame{enemy->frame.position, {0, 0, -1}, {0, 1, 0}};
            // An enemy standing right on the player is knocked the way the player faces.
            Vec3 dir = Vec3NormalizedOr(Vec3Subtract(enemy->frame.position, from.position), from.forward);
            // Aiming upwards replaces the lift of the blow; aiming level or down leaves the y of
            // the direction to the enemy.
            const float aimY = player ? player->aim[9] : 0.0f;
            if (aimY > 0.0f)
                dir.y = aimY;
            if (dir.y < kMinKnockBackLift)
                dir.y = kMinKnockBackLift;
            // An enemy level with the player has (0, 0, -1) raised to (0, 0.5, -1), which
            // normalises to about (0, 0.447, -0.894).
            Vec3Normalize(dir);
            // Doubled after normalising, so the upgrade throws the enemy further sideways without
            // changing the lift: the example's z becomes about -1.789.
            if (bat->upgraded)
            {
                dir.x *= 2.0f;
                dir.z *= 2.0f;
            }
            enemy->airborne = true;
            enemy->AddVelocity(Vec3Scale(dir, bat->knockBack));
        }
        if (killed)
            CountKill(keys, *enemy, kills);
    }
    Count(hits > 0 ? keys.timesHit : keys.timesMissed);
    if (kills > 0)
        StoreMostAtOnce(keys, kills);
    // All three are worked out again from the session's counts, whichever weapon struck.
    StoreAccuracy(kSwordKeys);
    StoreAccuracy(kBatKeys);
    StoreAccuracy(kKnifeKeys);
    return hitAny;
}

// Collects every live enemy in the cone first, because each one's damage depends on how many there
// are, then damages those in sight that no other target stands in front of.
void CCollisionManager::FireShotgun(const CFrustum& cone, int damage)
{
    static std::vector<CEnemy*> targets;
    targets.clear();
    if (VolumeCanHit(cone))
        for (CEnemy* enemy : CObjectManager::GetInstance()->liveEnemies)
            if (!enemy->dead && InVolume(cone, *enemy))
                targets.push_back(enemy);
    if (targets.empty())
    {
        Count(kShotgunKeys.timesMissed);
        StoreAccuracy(kShotgunKeys);
        return;
    }
    // Starts as the number of targets and drops by one for each hidden target met. With a damage
    // of 90 and three targets of which the second is hidden, the first takes 90 / 3 = 30 and the
    // third 90 / 2 = 45.
    int share = static_cast<int>(targets.size());
    int hits = 0, kills = 0;
    CPlayer* player = Player();
    // The cone's transform can be followed here without a test: a cone without one fails
    // VolumeCanHit, leaves targets empty and has returned above.
    const Vec3 p = player ? GetMatrixColumn(player->aim, 3) : GetMatrixColumn(*cone.transform, 3);
    for (CEnemy* target : targets)
    {
        BoundingSphere sphere;
        EnemySphere(*target, sphere);
        const Segment line{p, sphere.centre};
        if (!HasLineOfSight(line, Vec3DistanceSquared(p, sphere.centre)))
            continue;
        bool hidden = false;
        // A target is hidden when another target's sphere touches the line to its centre. The list
        // is not thinned as enemies die, so one killed earlier in this loop is still tested as
        // cover.
        for (CEnemy* other : targets)
        {
            BoundingSphere otherSphere;
            if (other != target && EnemySphere(*other, otherSphere) && SphereHitsSegment(line, otherSphere))
            {
                hidden = true;
                break;
            }
        }
        if (hidden)
        {
            share -= 1;
            continue;
        }
        hits += 1;
        // The target being hit is itself part of share, so share is at least 1 here; the maximum
        // keeps the division valid if that ever changes. The integer division drops the remainder,
        // so 100 among 3 gives 33 each.
        const int amount = damage / std::max(share, 1);
        const bool killed = Damage(*target, amount);
        Stats()->AddStat(kShotgunKeys.damage, static_cast<float>(amount));
        Count(kShotgunKeys.hitBy[KindIndex(*target)]);
        if (killed)
            CountKill(kShotgunKeys, *target, kills);
    }
    if (kills > 0)
        StoreMostAtOnce(kShotgunKeys, kills);
    Count(hits > 0 ? kShotgunKeys.timesHit : kShotgunKeys.timesMissed);
    StoreAccuracy(kShotgunKeys);
}

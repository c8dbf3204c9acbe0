// The player's world object: a lower body that walks and an upper body that aims and attacks,
// carrying up to three melee weapons, three guns and three trap layers. The level-file loader
// creates it, calls Init and hands it to the object manager, which updates and deletes it.
#pragma once

#include "engine/math/Math3D.h"
#include "gameplay/weapons/Weapon.h"
#include "gameplay/world/BaseObject.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

class CAnimation;
class CAnimController;
class CGameConfig;
class CLight;
class CModel;
class CModelInstance;
class CProfileManager;
class CScene;
class CTuningFile;
enum class GameMode : int32_t;

// The clip aliases the player's code asks for; the data file maps each to a clip.
enum PlayerAlias : int32_t
{
    ALIAS_DEFAULT_TOP,
    ALIAS_DEFAULT_BOTTOM,
    ALIAS_KNIFE_IDLE,
    ALIAS_BAT_IDLE,
    ALIAS_SWORD_IDLE,
    ALIAS_PISTOL_IDLE,
    ALIAS_SHOTGUN_IDLE,
    ALIAS_ROCKET_IDLE,
    ALIAS_KNIFE_ATTACK,
    ALIAS_BAT_ATTACK,
    ALIAS_SWORD_ATTACK,
    ALIAS_PISTOL_FIRE,
    ALIAS_SHOTGUN_FIRE,
    ALIAS_ROCKET_FIRE,
    ALIAS_TOP_DIE,
    ALIAS_BOTTOM_IDLE,
    ALIAS_BOTTOM_WALK,
    ALIAS_BOTTOM_JUMP_BEGIN,
    ALIAS_BOTTOM_JUMP_INAIR,
    ALIAS_BOTTOM_DIE,
    // Optional: shown instead of the gun's idle while the drawn gun reloads, when the file maps it.
    ALIAS_PISTOL_RELOAD,
    ALIAS_SHOTGUN_RELOAD,
    ALIAS_ROCKET_RELOAD,
    ALIAS_COUNT
};

// The alias texts in PlayerAlias order.
extern const char* const kPlayerAliasNames[ALIAS_COUNT];

// Class-wide values read from the player's data file.
struct PlayerClassData
{
    int32_t baseMaxHealth = 0;
    float baseMoveSpeed = 0.0f;
    CModel* topModel = nullptr;
    CModel* bottomModel = nullptr;
    std::map<std::string, CAnimation*> aliases; // alias text to clip (null: no such clip)
    CAnimation* clips[ALIAS_COUNT] = {};        // the aliases the code uses, looked up once per read
    int32_t hurt[4] = {-1, -1, -1, -1};
    int32_t death = -1;
    int32_t jump = -1;
    int32_t footstepLevel1 = -1; // steps in level 1
    int32_t footstepSlow = -1;   // steps on a floor that slows
    int32_t footstep = -1;       // all other steps
    int32_t unused[3] = {-1, -1, -1}; // named by the file, never played

    // Drops what points into the model and clip libraries, as they are emptied.
    void ForgetLibraries()
    {
        topModel = bottomModel = nullptr;
        aliases.clear();
        std::fill(std::begin(clips), std::end(clips), nullptr);
    }
};

// Upper-body animation states.
enum TopState : int32_t
{
    TOP_IDLE = 0,
    TOP_ATTACK = 1,
    TOP_DIE = 2,
};

// Lower-body animation states.
enum BottomState : int32_t
{
    BOTTOM_IDLE = 0,
    BOTTOM_WALK = 1,
    BOTTOM_JUMP_BEGIN = 2,
    BOTTOM_IN_AIR = 3,
    BOTTOM_LAND = 4,
    BOTTOM_DIE = 5,
};

// The attach points: meshes of the player models where weapons are held and carried.
enum PlayerAttach : int32_t
{
    ATTACH_RIGHT_HAND = 0, // "RightHandAttach", upper body
    ATTACH_LEFT_ARM = 1,   // "LeftArmAttach", upper body
    ATTACH_LEFT_HIP = 2,   // "LeftHipAttach", lower body
    ATTACH_BACK = 3,       // "BackAttach", upper body
};

class CPlayer : public CBaseObject
{
  public:
    static constexpr const char* kDataPath = "Resource\\Data\\Objects\\Player\\player.hko";
    static constexpr const char* kForTheLivingDataPath =
        "Resource\\Data\\Objects\\Player\\For The Living\\player.hko";
    // A state timer set to this asks the state machine to start the state's clip.
    static constexpr float kStartState = -20.0f;

    CPlayer();
    ~CPlayer() override;

    static inline PlayerClassData classData{};

    int Init() override;
    int Update() override;
    int Shutdown() override;

    // Reads the data file of the mode (For The Living has its own copy).
    static void LoadClassData(GameMode mode);
    // Reads a data file into the class data; a file that does not open changes nothing.
    static void LoadClassDataFrom(const std::string& path);
    // The fields in the file's order from an open reader, each stored as soon as it is read.
    static void ReadClassData(CTuningFile& file);

    // A hit when below the current health, a heal otherwise; nothing once dead.
    void SetHealth(int newHealth, bool noHitEffect);
    // The owned weapon of that kind, or null.
    CWeapon* GetWeapon(WeaponKind weaponKind) const;
    CWeapon* GetCurrentMelee() const;
    CWeapon* GetCurrentGun() const;
    // Rebuilds the three weapon lists from the upgrade table.
    void CreateWeapons();
    void DestroyWeapons();
    // Applies the upgrade table to the player and every owned weapon; health is not changed.
    void ApplyUpgrades();
    // The world matrix of an attach point (PlayerAttach).
    void GetAttachMatrix(int attachPoint, Matrix4& out) const;
    // Burning, once per frame.
    void UpdateDamageOverTime();
    // active := the current melee weapon while the current gun is drawn, else the current gun.
    void SelectActiveWeapon();
    // The outline colour of both bodies, once per frame.
    void UpdateTint();

    // Shows or hides the figure and every weapon model it carries (their shape nodes in the scene);
    // the weapons' effects keep showing. The game camera hides them while it stands inside the figure.
    void ShowBody(CScene& scene, bool shown) const;

    void HandleInput();
    void UpdateTopAnimation();
    void UpdateBottomAnimation();

    int32_t maxHealth = 0;  // set by the upgrades
    float moveSpeed = 0.0f; // set by the upgrades
    float topTimer = 0.0f;  // clock of the upper-body state; kStartState starts a new one
    float bottomTimer = 0.0f;
    float footstepTimer = 0.0f; // time since the last footstep sound
    int32_t health = 0;
    CGameConfig* config = nullptr; // key bindings
    Matrix4 aim = IdentityMatrix(); // the look matrix; position 2 above the feet
    int32_t gunIndex = 0;
    int32_t meleeIndex = 0;
    int32_t trapIndex = 0;
    std::vector<CWeapon*> melee; // owned: knife, bat, sword as owned
    std::vector<CWeapon*> guns;  // owned: pistol, shotgun, rocket launcher as owned
    std::vector<CWeapon*> traps; // owned: spike, stasis-mine, explosive-mine layer as owned
    CWeapon* active = nullptr;   // the current weapon of the list not in hand, shown on the body
    CProfileManager* profiles = nullptr;
    bool swinging = false; // a melee attack is under way
    float jumpSpeed = 0.0f; // vertical speed given by a jump; set by the upgrades
    float baseJumpSpeed = 5.0f;
    int8_t burnTicks = 0;   // burn ticks still to come (the fire floor sets them)
    float burnTimer = 0.0f; // time to the next burn tick
    bool dead = false;
    bool hitDone = false; // the current melee attack has already struck
    int32_t attach[4] = {0, 0, 0, 0}; // mesh (and bone) indices of the attach points
    float deathSpin = 0.0f;    // remaining pitch turn of the view after death
    float stunTimer = 0.0f;    // time left at quarter speed after a hit
    float stunCooldown = 0.0f; // time during which a hit does not stun again
    int32_t topState = TOP_IDLE;
    int32_t bottomState = BOTTOM_IDLE;
    CLight* light = nullptr; // a point light that follows the player; the scene owns it
    CAnimController* topAnimController = nullptr; // owned; the lower body's is animController
    CModelInstance* topInstance = nullptr;        // owned; the lower body's is modelInstance
    int32_t topRenderId = -1; // the upper body's shape node
    float flashClock = 0.0f;  // outline-flash clock; 0 at an orb pickup
    float burnPulse = 0.0f;   // 0 to 1, the burning outline's brightness
    bool pulseDown = false;

  private:
    // The clip of an alias, null when the file named none.
    static CAnimation* Clip(PlayerAlias alias) { return classData.clips[alias]; }
    // Starts a clip on a controller: blend to it, its duration becomes the state's timer.
    static void StartClip(CAnimController* controller, CAnimation* clip, float& stateTimer);
    // Blends to the clip unless it is already current or the blend target.
    static void KeepClip(CAnimController* controller, CAnimation* clip);
    // Advances a clip only until its end, then holds its last pose.
    static void HoldClip(CAnimController* controller, float dt);
    // Advances a controller's time and blend clock and evaluates it.
    static void AdvanceClip(CAnimController* controller, float dt);
    // The drawn weapon's clip: its idle or its attack/fire alias.
    CAnimation* DrawnWeaponClip(bool attack) const;
    // The two world matrices and the aim position from the frame.
    void PlaceBodies();
    void UpdateWeapons();
    void UpdateAfterEnd(bool won);
    void Jump();
    // Advances the current index of a list and moves the drawn flag with it.
    static void CycleWeapon(std::vector<CWeapon*>& list, int32_t& index);
};

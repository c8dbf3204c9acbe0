// The player's clips behind the aliases of its data file: an idle, an attack or fire and a reload
// pose per weapon for the upper body, the jump's two phases, and both bodies' deaths. Each key
// gives, per bone, degrees about x (an arm at -90 points forward), y (twist), z (side lean) and a
// lift. The melee attacks keep their blow 0.5 s before their end, where the game lands it.
#include "CharacterModels.h"
#include "Content.h"

namespace content
{
namespace
{

using A = std::array<float, 4>;

// Upper-body bones: torso, head, right_arm, left_arm (the three markers follow their parents).
PoseKey Top(float time, A torso, A head, A rightArm, A leftArm)
{
    return {time, {torso, head, rightArm, leftArm}};
}

// Lower-body bones: hips, right_leg, left_leg.
PoseKey Bottom(float time, A hips, A rightLeg, A leftLeg)
{
    return {time, {hips, rightLeg, leftLeg}};
}

const A Z{0, 0, 0, 0};

struct NamedClip
{
    const char* name;
    bool upper;
    float duration;
    std::vector<PoseKey> keys;
};

std::vector<NamedClip> Clips()
{
    return {
        // Guns: idles hold the gun out, the fire clips kick up and back, the reloads lower the gun
        // while the free hand works at it.
        {"player_top_pistol_idle", true, 2.0f,
         {Top(0.0f, Z, Z, A{-70, 0, 0, 0}, A{-10, 0, 6, 0}),
          Top(1.0f, A{-2, 4, 0, 0.01f}, A{-3, -5, 0, 0}, A{-66, 4, 0, 0}, A{-6, 0, 8, 0})}},
        {"player_top_pistol_fire", true, 0.4f,
         {Top(0.0f, Z, Z, A{-88, 0, 0, 0}, A{-10, 0, 6, 0}),
          Top(0.06f, A{6, -6, 0, 0}, A{8, 0, 0, 0}, A{-125, 0, 0, 0}, A{-4, 0, 10, 0}),
          Top(0.2f, A{2, -2, 0, 0}, A{2, 0, 0, 0}, A{-95, 0, 0, 0}, A{-8, 0, 6, 0}),
          Top(0.4f, Z, Z, A{-88, 0, 0, 0}, A{-10, 0, 6, 0})}},
        {"player_top_pistol_reload", true, 1.5f,
         {Top(0.0f, Z, Z, A{-70, 0, 0, 0}, A{-10, 0, 6, 0}),
          Top(0.3f, A{8, 0, 0, 0}, A{25, 0, 0, 0}, A{-40, -20, 20, 0}, A{-55, 0, -35, 0}),
          Top(0.7f, A{8, 0, 0, 0}, A{25, 0, 0, 0}, A{-40, -20, 20, 0}, A{-20, 0, -10, 0}),
          Top(1.0f, A{8, 0, 0, 0}, A{25, 0, 0, 0}, A{-45, -20, 20, 0}, A{-60, 0, -38, 0}),
          Top(1.5f, Z, Z, A{-70, 0, 0, 0}, A{-10, 0, 6, 0})}},
        {"player_top_shotgun_idle", true, 2.0f,
         {Top(0.0f, A{0, 15, 0, 0}, A{0, -15, 0, 0}, A{-60, 0, 0, 0}, A{-75, 0, -30, 0}),
          Top(1.0f, A{-2, 18, 0, 0.01f}, A{-3, -18, 0, 0}, A{-56, 0, 0, 0}, A{-72, 0, -30, 0})}},
        {"player_top_shotgun_fire", true, 0.7f,
         {Top(0.0f, A{0, 15, 0, 0}, A{0, -15, 0, 0}, A{-85, 0, 0, 0}, A{-90, 0, -30, 0}),
          Top(0.08f, A{14, 0, 0, 0}, A{12, 0, 0, 0}, A{-135, 0, 0, 0}, A{-130, 0, -25, 0}),
          Top(0.35f, A{4, 10, 0, 0}, A{4, -10, 0, 0}, A{-95, 0, 0, 0}, A{-70, 0, -30, 0}),
          Top(0.5f, A{2, 12, 0, 0}, A{0, -12, 0, 0}, A{-90, 0, 0, 0}, A{-105, 0, -30, 0}),
          Top(0.7f, A{0, 15, 0, 0}, A{0, -15, 0, 0}, A{-85, 0, 0, 0}, A{-90, 0, -30, 0})}},
        {"player_top_shotgun_reload", true, 3.0f,
         {Top(0.0f, A{0, 15, 0, 0}, A{0, -15, 0, 0}, A{-60, 0, 0, 0}, A{-75, 0, -30, 0}),
          Top(0.25f, A{10, 20, 0, 0}, A{25, 0, 0, 0}, A{-35, 0, 10, 0}, A{-20, 0, 10, 0}),
          Top(0.5f, A{10, 20, 0, 0}, A{25, 0, 0, 0}, A{-35, 0, 10, 0}, A{-60, 0, -35, 0}),
          Top(0.75f, A{10, 20, 0, 0}, A{25, 0, 0, 0}, A{-35, 0, 10, 0}, A{-20, 0, 10, 0}),
          Top(1.0f, A{10, 20, 0, 0}, A{25, 0, 0, 0}, A{-35, 0, 10, 0}, A{-60, 0, -35, 0}),
          Top(1.5f, A{10, 20, 0, 0}, A{25, 0, 0, 0}, A{-35, 0, 10, 0}, A{-20, 0, 10, 0}),
          Top(2.0f, A{10, 20, 0, 0}, A{25, 0, 0, 0}, A{-35, 0, 10, 0}, A{-60, 0, -35, 0}),
          Top(2.5f, A{10, 20, 0, 0}, A{25, 0, 0, 0}, A{-35, 0, 10, 0}, A{-20, 0, 10, 0}),
          Top(3.0f, A{0, 15, 0, 0}, A{0, -15, 0, 0}, A{-60, 0, 0, 0}, A{-75, 0, -30, 0})}},
        {"player_top_rocket_idle", true, 2.0f,
         {Top(0.0f, A{0, 10, 0, 0}, A{0, -10, 0, 0}, A{-80, 0, 0, 0}, A{-85, 0, -35, 0}),
          Top(1.0f, A{-2, 12, 0, 0.01f}, A{-3, -12, 0, 0}, A{-77, 0, 0, 0}, A{-82, 0, -35, 0})}},
        {"player_top_rocket_fire", true, 0.8f,
         {Top(0.0f, A{0, 10, 0, 0}, A{0, -10, 0, 0}, A{-85, 0, 0, 0}, A{-88, 0, -35, 0}),
          Top(0.1f, A{18, 0, 0, -0.04f}, A{15, 0, 0, 0}, A{-120, 0, 0, 0}, A{-115, 0, -30, 0}),
          Top(0.45f, A{6, 6, 0, 0}, A{5, -6, 0, 0}, A{-95, 0, 0, 0}, A{-95, 0, -35, 0}),
          Top(0.8f, A{0, 10, 0, 0}, A{0, -10, 0, 0}, A{-85, 0, 0, 0}, A{-88, 0, -35, 0})}},
        {"player_top_rocket_reload", true, 4.0f,
         {Top(0.0f, A{0, 10, 0, 0}, A{0, -10, 0, 0}, A{-80, 0, 0, 0}, A{-85, 0, -35, 0}),
          Top(0.6f, A{15, -25, 0, 0}, A{20, 20, 0, 0}, A{-30, 0, 0, 0}, A{20, 0, 0, 0}),
          Top(1.6f, A{15, -25, 0, 0}, A{20, 20, 0, 0}, A{-30, 0, 0, 0}, A{-150, 0, -20, 0}),
          Top(2.6f, A{15, -25, 0, 0}, A{20, 20, 0, 0}, A{-30, 0, 0, 0}, A{-60, 0, -40, 0}),
          Top(4.0f, A{0, 10, 0, 0}, A{0, -10, 0, 0}, A{-80, 0, 0, 0}, A{-85, 0, -35, 0})}},
        // Melee: wind up, strike at 0.5 s before the end, follow through, recover.
        {"player_top_knife_idle", true, 2.0f,
         {Top(0.0f, Z, Z, A{-35, 0, 0, 0}, A{-20, 0, 8, 0}),
          Top(1.0f, A{-2, 5, 0, 0.01f}, A{-3, -6, 0, 0}, A{-30, 0, 4, 0}, A{-18, 0, 10, 0})}},
        {"player_top_knife_attack", true, 0.8f,
         {Top(0.0f, Z, Z, A{-35, 0, 0, 0}, A{-20, 0, 8, 0}),
          Top(0.15f, A{0, 30, 0, 0}, A{0, -20, 0, 0}, A{30, 0, 10, 0}, A{-50, 0, 10, 0}),
          Top(0.3f, A{-12, -25, 0, 0}, A{-5, 20, 0, 0}, A{-105, 0, -5, 0}, A{20, 0, 10, 0}),
          Top(0.45f, A{-10, -20, 0, 0}, A{-5, 15, 0, 0}, A{-95, 0, -5, 0}, A{15, 0, 10, 0}),
          Top(0.8f, Z, Z, A{-35, 0, 0, 0}, A{-20, 0, 8, 0})}},
        {"player_top_bat_idle", true, 2.0f,
         {Top(0.0f, A{0, -10, 0, 0}, A{0, 10, 0, 0}, A{-25, 0, 15, 0}, A{-30, 0, -20, 0}),
          Top(1.0f, A{-2, -8, 0, 0.01f}, A{-3, 8, 0, 0}, A{-20, 0, 15, 0}, A{-28, 0, -20, 0})}},
        {"player_top_bat_attack", true, 1.0f,
         {Top(0.0f, A{0, -10, 0, 0}, A{0, 10, 0, 0}, A{-25, 0, 15, 0}, A{-30, 0, -20, 0}),
          Top(0.3f, A{-5, 45, 0, 0}, A{0, -35, 0, 0}, A{-150, 0, 40, 0}, A{-100, 0, -40, 0}),
          Top(0.5f, A{-8, -10, 0, 0}, A{0, 5, 0, 0}, A{-95, 60, -20, 0}, A{-80, 0, -20, 0}),
          Top(0.65f, A{-6, -55, 0, 0}, A{0, 40, 0, 0}, A{-70, 80, -40, 0}, A{-40, 0, 10, 0}),
          Top(1.0f, A{0, -10, 0, 0}, A{0, 10, 0, 0}, A{-25, 0, 15, 0}, A{-30, 0, -20, 0})}},
        {"player_top_sword_idle", true, 2.0f,
         {Top(0.0f, A{0, 8, 0, 0}, A{0, -8, 0, 0}, A{-45, 0, 10, 0}, A{-15, 0, 10, 0}),
          Top(1.0f, A{-2, 10, 0, 0.01f}, A{-3, -10, 0, 0}, A{-40, 0, 10, 0}, A{-12, 0, 12, 0})}},
        {"player_top_sword_attack", true, 1.1f,
         {Top(0.0f, A{0, 8, 0, 0}, A{0, -8, 0, 0}, A{-45, 0, 10, 0}, A{-15, 0, 10, 0}),
          Top(0.35f, A{-10, 35, 0, 0}, A{-10, -25, 0, 0}, A{-175, 0, 25, 0}, A{-60, 0, 20, 0}),
          Top(0.6f, A{15, -20, 0, 0}, A{10, 15, 0, 0}, A{-60, 30, -30, 0}, A{-10, 0, 20, 0}),
          Top(0.75f, A{18, -35, 0, 0}, A{10, 25, 0, 0}, A{-25, 40, -40, 0}, A{5, 0, 20, 0}),
          Top(1.1f, A{0, 8, 0, 0}, A{0, -8, 0, 0}, A{-45, 0, 10, 0}, A{-15, 0, 10, 0})}},
        // Death: struck back, the arms thrown up, then slumped; held at the end.
        {"player_top_die", true, 1.2f,
         {Top(0.0f, Z, Z, A{-40, 0, 0, 0}, A{-20, 0, 8, 0}),
          Top(0.25f, A{-25, 10, 0, 0}, A{-30, 0, 0, 0}, A{-150, 0, 30, 0}, A{-140, 0, -30, 0}),
          Top(0.7f, A{10, 20, 10, 0}, A{30, 25, 0, 0}, A{-170, 0, 60, 0}, A{-160, 0, -70, 0}),
          Top(1.2f, A{15, 20, 15, 0}, A{40, 30, 0, 0}, A{-175, 0, 80, 0}, A{-170, 0, -85, 0})}},
        // The jump: a crouch that springs up, then the legs tucked in the air.
        {"player_bottom_jump_begin", false, 0.3f,
         {Bottom(0.0f, Z, Z, Z), Bottom(0.12f, A{10, 0, 0, -0.18f}, A{-45, 0, 0, 0}, A{-45, 0, 0, 0}),
          Bottom(0.3f, A{-4, 0, 0, 0.04f}, A{15, 0, 0, 0}, A{10, 0, 0, 0})}},
        {"player_bottom_jump_inair", false, 0.8f,
         {Bottom(0.0f, A{0, 0, 0, 0.05f}, A{-55, 0, 0, 0}, A{-20, 0, 0, 0}),
          Bottom(0.4f, A{0, 0, 0, 0.08f}, A{-35, 0, 0, 0}, A{-45, 0, 0, 0})}},
        // The lower body falls on its back: the hips drop and tip, the legs fold.
        {"player_bottom_die", false, 1.2f,
         {Bottom(0.0f, Z, Z, Z), Bottom(0.35f, A{-20, 0, 0, -0.35f}, A{-40, 0, 0, 0}, A{-10, 0, 0, 0}),
          Bottom(0.8f, A{-75, 0, 0, -0.75f}, A{-10, 0, 10, 0}, A{-30, 0, -10, 0}),
          Bottom(1.2f, A{-85, 0, 0, -0.78f}, A{-5, 0, 15, 0}, A{-20, 0, -12, 0})}},
    };
}

bool MakePlayerClips(const std::string& root)
{
    const ObjectModelDef top = PlayerTop(), bottom = PlayerBottom();
    bool ok = true;
    for (const NamedClip& c : Clips())
        ok = WriteClip(root, c.name, MakeClip(c.upper ? top : bottom, c.duration, c.keys)) && ok;
    return ok;
}

} // namespace

HK_CONTENT_GENERATOR("player-clips", MakePlayerClips);

} // namespace content

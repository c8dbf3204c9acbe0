/*
 * Ages the ribbon's points, then adds one per frame while alpha, used as a countdown, is above 0;
 * older points go on expiring after the swing ends.
 */
#include "gameplay/effects/SwordSlashEffect.h"

namespace
{
constexpr float kPointLife = 1.0f;
} // namespace

int CSwordSlashEffect::Update()
{
    const float dt = FrameTime();
    for (size_t i = 0; i < points.size();)
    {
        points[i].life -= dt;
        if (points[i].life <= 0.0f)
            points.erase(points.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
    if (alpha > 0.0f)
    {
        const Vec3 base = Position();
        const Vec3 tip = Vec3Add(base, Vec3Scale(GetMatrixColumn(world, 0), size));
        // Appended at the back, so the points stay ordered from oldest to newest.
        points.push_back({base, tip, kPointLife, time});
        time += dt;
        alpha -= dt;
    }
    return 0;
}

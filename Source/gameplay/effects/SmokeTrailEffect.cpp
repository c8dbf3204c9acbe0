/*
 * Ages and moves the laid puffs, then lays new ones at the current position; in that order a new
 * puff starts at age 0 and is not moved in its first frame.
 */
#include "gameplay/effects/SmokeTrailEffect.h"

#include "engine/app/Random.h"

int CSmokeTrailEffect::Update()
{
    CEffect::Update();
    const float dt = FrameTime();
    emitTimer += dt;
    for (size_t i = 0; i < puffs.size();)
    {
        SmokePuff& p = puffs[i];
        p.age += dt;
        if (p.age > puffLife)
        {
            // The next puff slides into slot i, so i stays.
            puffs.erase(puffs.begin() + std::ptrdiff_t(i));
            continue;
        }
        p.position = Vec3Add(p.position, Vec3Scale(p.velocity, dt));
        p.velocity = Vec3Add(p.velocity, Vec3Scale(acceleration, dt));
        p.size = startSize + (endSize - startSize) * p.age / puffLife;
        ++i;
    }
    // An interval of 0 or less would lay puffs for ever in one frame.
    if (!(emitInterval > 0.0f))
        return 0;
    while (emitInterval <= emitTimer)
    {
        SmokePuff p{};
        p.variant = GameRand() % 2;
        p.position = Position();
        p.size = startSize;
        p.rotation = Uniform(0.0f, 360.0f);
        puffs.push_back(p);
        // Keeps the remainder: 0.25 s on the timer at 0.1 s lays two puffs and carries 0.05 over.
        emitTimer -= emitInterval;
    }
    return 0;
}

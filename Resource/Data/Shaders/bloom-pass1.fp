#version 120
// Bloom, first pass: blurs the glow picture (the glowing passes and the mist) into a soft halo.
// The kernel is a Gaussian of about four texels' spread, sampled as a centre tap and three rings
// of eight; the middle ring is turned half a step so the gaps of the rings do not line up.
// fBloomSize scales the reach: 0 keeps the glow sharp, 2 doubles the halo.
uniform sampler2D glowMap;
uniform float fBloomSize;

const float kTexel = 1.0 / 1024.0;
// Texels per unit of the kernel at fBloomSize 1.
const float kSpread = 2.0;
const vec2 kStraight[8] = vec2[8](vec2(1.0, 0.0), vec2(0.7071, 0.7071), vec2(0.0, 1.0), vec2(-0.7071, 0.7071),
                                  vec2(-1.0, 0.0), vec2(-0.7071, -0.7071), vec2(0.0, -1.0), vec2(0.7071, -0.7071));
const vec2 kTurned[8] = vec2[8](vec2(0.9239, 0.3827), vec2(0.3827, 0.9239), vec2(-0.3827, 0.9239),
                                vec2(-0.9239, 0.3827), vec2(-0.9239, -0.3827), vec2(-0.3827, -0.9239),
                                vec2(0.3827, -0.9239), vec2(0.9239, -0.3827));

// Ring radii in texels and the weight of one tap of each: the Gaussian at the radius times the
// share of the disc's area the tap stands for, normalised so the taps add up to one.
const float kRadius1 = 2.5;
const float kRadius2 = 5.5;
const float kRadius3 = 9.0;
const float kCentreWeight = 0.0472;
const float kWeight1 = 0.04486;
const float kWeight2 = 0.05367;
const float kWeight3 = 0.02057;

void main()
{
    vec2 uv = gl_TexCoord[0].st;
    float reach = kTexel * kSpread * fBloomSize;
    vec4 ring1 = vec4(0.0);
    vec4 ring2 = vec4(0.0);
    vec4 ring3 = vec4(0.0);
    for (int i = 0; i < 8; ++i)
    {
        ring1 += texture2D(glowMap, uv + kStraight[i] * (kRadius1 * reach));
        ring2 += texture2D(glowMap, uv + kTurned[i] * (kRadius2 * reach));
        ring3 += texture2D(glowMap, uv + kStraight[i] * (kRadius3 * reach));
    }
    gl_FragColor = texture2D(glowMap, uv) * kCentreWeight + ring1 * kWeight1 + ring2 * kWeight2 + ring3 * kWeight3;
}

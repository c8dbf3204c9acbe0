#version 120
// Bloom, first pass: blurs the glow picture (the glowing passes and the mist) into a soft halo.
// The glow is bound at one of its reduced copies (at fBloomSize 1 the one of 128 x 128 texels,
// each the mean of 8 x 8 glow pixels, read with bilinear filtering), so every tap already stands
// for a soft blob of about four pixels' spread; a centre tap and a ring of six spread it into a
// halo as wide as a Gaussian of about eight pixels, and pass 2 smooths what is left of the ring.
// fBloomSize scales the reach (the renderer binds a copy one level coarser for every doubling):
// 0 keeps the glow sharp, 2 doubles the halo.
uniform sampler2D glowMap;
uniform float fBloomSize;

const float kTexel = 1.0 / 1024.0;
// The ring's radius in full-size pixels at fBloomSize 1, and the weights of the taps.
const float kRadius = 8.0;
const float kCentreWeight = 0.28;
const float kRingWeight = 0.12;

void main()
{
    vec2 uv = gl_TexCoord[0].st;
    float r = kRadius * fBloomSize * kTexel;
    vec2 a = vec2(r, 0.0);
    vec2 b = vec2(0.5 * r, 0.866 * r);
    vec2 c = vec2(-0.5 * r, 0.866 * r);
    vec4 ring = texture2D(glowMap, uv + a) + texture2D(glowMap, uv - a) + texture2D(glowMap, uv + b)
              + texture2D(glowMap, uv - b) + texture2D(glowMap, uv + c) + texture2D(glowMap, uv - c);
    gl_FragColor = texture2D(glowMap, uv) * kCentreWeight + ring * kRingWeight;
}

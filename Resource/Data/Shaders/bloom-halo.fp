#version 120
// Bloom, the halo: blurs the glow picture (the glowing passes and the mist) into a soft halo, at a
// fraction of the screen's size. The source is the glow's reduced copy one level above the halo
// (at fBloomSize 1 the one of 256 x 256 texels, each the mean of 4 x 4 glow pixels, read with
// bilinear filtering), so the centre tap is the mean of 8 x 8 glow pixels and every ring tap
// stands for a soft blob about as wide; a centre tap and a ring of six spread them into a halo
// as wide as a Gaussian of about eight pixels, and bloom pass 1 smooths what is left of the ring
// as it enlarges the halo to the screen. fBloomSize scales the reach (the renderer makes the
// halo one level smaller for every doubling): 2 doubles the halo.
uniform sampler2D glowMap;
uniform float fBloomSize;

const float kTexel = 1.0 / 1024.0;
// The ring's radius in screen pixels at fBloomSize 1, and the weights of the taps.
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

#version 120
// Bloom, the halo's smoothing: four bilinear reads of the halo on the corners of a small square
// round off what is left of the halo's ring and widen its tail. Done once for every texel of the
// small halo, so bloom pass 1 enlarges the smoothed halo with one read a pixel.
uniform sampler2D glowMap;
uniform float fBloomSize;

const float kTexel = 1.0 / 1024.0;
// Half the square's diagonal in screen pixels at fBloomSize 1 (a corner sits at this x and y).
const float kOffset = 5.0;

void main()
{
    vec2 uv = gl_TexCoord[0].st;
    float r = kOffset * fBloomSize * kTexel;
    gl_FragColor = 0.25 * (texture2D(glowMap, uv + vec2(r, r)) + texture2D(glowMap, uv + vec2(-r, r))
                           + texture2D(glowMap, uv + vec2(r, -r)) + texture2D(glowMap, uv + vec2(-r, -r)));
}

#version 120
// Bloom, first pass: enlarges the halo (made small from the glow picture, see bloom-halo.fp) into
// the 1024 x 1024 blur target. Four bilinear reads on the corners of a small square round off
// what is left of the halo's ring and of the enlargement's steps and widen the halo's tail.
// At fBloomSize 0 the glow itself is bound and drawn as it is.
uniform sampler2D glowMap;
uniform float fBloomSize;

const float kTexel = 1.0 / 1024.0;
// Half the square's diagonal in pixels at fBloomSize 1 (a corner sits at this x and y).
const float kOffset = 5.0;

void main()
{
    vec2 uv = gl_TexCoord[0].st;
    float r = kOffset * fBloomSize * kTexel;
    gl_FragColor = 0.25 * (texture2D(glowMap, uv + vec2(r, r)) + texture2D(glowMap, uv + vec2(-r, r))
                           + texture2D(glowMap, uv + vec2(r, -r)) + texture2D(glowMap, uv + vec2(-r, -r)));
}

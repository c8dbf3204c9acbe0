#version 120
// Bloom, the glow's reduced copy: every texel the mean of the block of glow texels under it (4 x 4
// at bloom size 1). A tap on the corner between four glow texels reads their mean with bilinear
// filtering, so four taps fOffset (one glow texel) out from the centre cover a block of 4 x 4
// exactly, the box filter a mipmap level is made with; at fOffset 0 the four fall together on the
// centre, the mean of 2 x 2. Written out rather than looped: the software rasteriser runs a loop
// of texture reads at well under half the speed.
uniform sampler2D glowMap;
uniform float fOffset;

void main()
{
    vec2 uv = gl_TexCoord[0].st;
    vec2 a = vec2(fOffset, fOffset);
    vec2 b = vec2(fOffset, -fOffset);
    gl_FragColor = 0.25 * (texture2D(glowMap, uv + a) + texture2D(glowMap, uv - a) + texture2D(glowMap, uv + b)
                           + texture2D(glowMap, uv - b));
}

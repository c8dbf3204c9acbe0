#version 120
// Bloom, the glow's reduced copy: every texel the mean of the block of glow texels under it (4 x 4
// at bloom size 1). A tap on the corner between four glow texels reads their mean with bilinear
// filtering, so iTaps x iTaps taps two texels apart (iTaps half the block's side) cover the block
// exactly: the box filter a mipmap level is made with.
uniform sampler2D glowMap;
uniform int iTaps;

const float kTexel = 1.0 / 1024.0;
const int kMaxTaps = 4;

void main()
{
    // From the block's centre the taps lie 1 - iTaps, 3 - iTaps, ... iTaps - 1 texels out.
    vec2 first = gl_TexCoord[0].st + vec2(float(1 - iTaps) * kTexel);
    vec4 sum = vec4(0.0);
    for (int j = 0; j < kMaxTaps; ++j)
    {
        if (j >= iTaps)
            break;
        for (int i = 0; i < kMaxTaps; ++i)
        {
            if (i >= iTaps)
                break;
            sum += texture2D(glowMap, first + vec2(float(2 * i), float(2 * j)) * kTexel);
        }
    }
    gl_FragColor = sum / float(iTaps * iTaps);
}

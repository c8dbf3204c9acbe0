#version 120
// Bloom, first pass: enlarges the smoothed halo (made small from the glow picture, see
// bloom-halo.fp and bloom-smooth.fp) into the 1024 x 1024 blur target, one bilinear read a pixel.
// At bloom size 0 the glow itself is bound and drawn as it is.
uniform sampler2D glowMap;

void main()
{
    gl_FragColor = texture2D(glowMap, gl_TexCoord[0].st);
}

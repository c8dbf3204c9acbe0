#version 120
// Bloom, second pass: the 3D picture plus its glow. The blur target already holds the finished
// halo, so one read of it and one of the picture make a pixel; the glow is added as light, and
// where the picture is already bright the added light eases off, so highlights keep some shape
// instead of burning flat.
uniform sampler2D colorMap;   // the blurred glow
uniform sampler2D blendScene; // the 3D picture

const float kStrength = 1.5;

void main()
{
    vec2 uv = gl_TexCoord[0].st;
    vec3 scene = texture2D(blendScene, uv).rgb;
    vec3 glow = texture2D(colorMap, uv).rgb * kStrength;
    gl_FragColor = vec4(scene + glow * (1.0 - 0.5 * scene), 1.0);
}

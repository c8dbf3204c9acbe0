#version 120
// Bloom, second pass: the 3D picture plus its glow. The blurred glow is read four times on the
// corners of a small square (each read filtered between texels), which rounds off the first
// pass's ring and widens the halo's tail, then added as light. Where the picture is already
// bright the added light eases off, so highlights keep some shape instead of burning flat.
uniform sampler2D colorMap;   // the blurred glow
uniform sampler2D blendScene; // the 3D picture
uniform float fBloomSize;

const float kTexel = 1.0 / 1024.0;
// Half the square's diagonal in pixels at fBloomSize 1 (a corner sits at this x and y).
const float kOffset = 5.0;
const float kStrength = 1.5;

void main()
{
    vec2 uv = gl_TexCoord[0].st;
    float r = kOffset * fBloomSize * kTexel;
    vec4 halo = texture2D(colorMap, uv + vec2(r, r)) + texture2D(colorMap, uv + vec2(-r, r))
              + texture2D(colorMap, uv + vec2(r, -r)) + texture2D(colorMap, uv + vec2(-r, -r));
    vec3 scene = texture2D(blendScene, uv).rgb;
    vec3 glow = halo.rgb * (0.25 * kStrength);
    gl_FragColor = vec4(scene + glow * (1.0 - 0.5 * scene), 1.0);
}

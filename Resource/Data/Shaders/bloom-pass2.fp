#version 120
// Bloom, second pass: the 3D picture plus its glow. The blurred glow is softened once more by a
// ring of eight taps turned against the first pass's rings (this fills the gaps between them and
// widens the halo's tail), then added as light. Where the picture is already bright the added light
// eases off, so highlights keep some shape instead of burning flat.
uniform sampler2D colorMap;   // the blurred glow
uniform sampler2D blendScene; // the 3D picture
uniform float fBloomSize;

const float kTexel = 1.0 / 1024.0;
const float kRadius = 6.0;
const float kCentreWeight = 0.36;
const float kRingWeight = 0.08;
const float kStrength = 1.5;
const vec2 kTurned[8] = vec2[8](vec2(0.9239, 0.3827), vec2(0.3827, 0.9239), vec2(-0.3827, 0.9239),
                                vec2(-0.9239, 0.3827), vec2(-0.9239, -0.3827), vec2(-0.3827, -0.9239),
                                vec2(0.3827, -0.9239), vec2(0.9239, -0.3827));

void main()
{
    vec2 uv = gl_TexCoord[0].st;
    float reach = kTexel * kRadius * fBloomSize;
    vec4 halo = texture2D(colorMap, uv) * kCentreWeight;
    for (int i = 0; i < 8; ++i)
        halo += texture2D(colorMap, uv + kTurned[i] * reach) * kRingWeight;
    vec3 scene = texture2D(blendScene, uv).rgb;
    vec3 glow = halo.rgb * kStrength;
    gl_FragColor = vec4(scene + glow * (1.0 - 0.5 * scene), 1.0);
}

#version 120
// Ice, fragment stage: the floor's own texture ("Texture0", unit 0) under a mirror of the frosty
// sky ("Texture1", the cube map on unit 1). Seen from straight above the ice shows more of itself;
// at a grazing angle it becomes a mirror.
uniform sampler2D Texture0;
uniform samplerCube Texture1;

varying vec3 vReflect;
varying float vFacing;
varying float vEyeDistance;

void main()
{
    vec4 floorColour = texture2D(Texture0, gl_TexCoord[0].st);
    vec3 sky = textureCube(Texture1, vReflect).rgb;
    float mirror = 0.35 + 0.5 * pow(1.0 - vFacing, 3.0);
    vec3 colour = mix(floorColour.rgb * vec3(0.85, 0.95, 1.05), sky, mirror);
    float fog = clamp(exp(-pow(gl_Fog.density * vEyeDistance, 2.0)), 0.0, 1.0);
    gl_FragColor = vec4(mix(gl_Fog.color.rgb, clamp(colour, 0.0, 1.0), fog), 1.0);
}

#version 120
// Conveyor belts, fragment stage: the same banded light as the other toon-shaded models (the
// level's sun and the player's lamp cut into flat steps), over the scrolled belt texture.
uniform sampler2D colourMap; // the belt's texture on unit 0

varying vec3 vNormal;
varying vec3 vEyePosition;
varying float vFog;

const float kDim = 0.3; // the darkest band keeps this much light

float Band(float level)
{
    if (level > 0.8)
        return 1.0;
    if (level > 0.45)
        return 0.72;
    if (level > 0.12)
        return 0.42;
    return 0.0;
}

vec3 LightFrom(int i, vec3 normal)
{
    vec4 p = gl_LightSource[i].position;
    vec3 toLight;
    float attenuation = 1.0;
    if (p.w < 0.5)
        toLight = normalize(p.xyz);
    else
    {
        vec3 d = p.xyz - vEyePosition;
        float distance = length(d);
        toLight = d / max(distance, 0.0001);
        attenuation = 1.0 / (gl_LightSource[i].constantAttenuation + gl_LightSource[i].linearAttenuation * distance +
                             gl_LightSource[i].quadraticAttenuation * distance * distance);
    }
    float facing = max(dot(normal, toLight), 0.0);
    return (gl_LightSource[i].ambient.rgb + gl_LightSource[i].diffuse.rgb * facing) * min(attenuation, 1.0);
}

void main()
{
    vec3 normal = normalize(vNormal);
    vec3 light = LightFrom(0, normal) + LightFrom(1, normal);
    float level = max(light.r, max(light.g, light.b));
    float shade = kDim + (1.0 - kDim) * Band(level);
    // The light's colour over its brightest channel, times the band: one division, not three.
    vec3 lit = level > 0.0001 ? light * (shade / level) : vec3(shade);

    vec4 texel = texture2D(colourMap, gl_TexCoord[0].st);
    vec4 material = gl_FrontMaterial.diffuse;
    vec3 colour = texel.rgb * material.rgb * lit;
    // The exp2 fog by hand, its exponent from the vertex stage: no pow (a logarithm and an
    // exponential a fragment); the factor lies in (0, 1], so nothing is left to clamp.
    float fog = exp2(-vFog * vFog);
    gl_FragColor = vec4(mix(gl_Fog.color.rgb, colour, fog), texel.a * material.a);
}

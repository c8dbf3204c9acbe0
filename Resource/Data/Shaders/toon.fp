// Toon shading, fragment stage: the scene's first two lights (the level's sun from above and the
// light the player carries) summed as the fixed-function pipeline would, then cut into flat bands
// so the figures read as drawn shapes. fDim is how bright the darkest band stays, set per level.
uniform sampler2D colourMap; // the model's texture on unit 0
uniform float fDim;

varying vec3 vNormal;
varying vec3 vEyePosition;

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
    // The light's own colour survives the banding; only its strength is cut into steps.
    vec3 tint = level > 0.0001 ? light / level : vec3(1.0);
    float shade = fDim + (1.0 - fDim) * Band(level);

    vec4 texel = texture2D(colourMap, gl_TexCoord[0].st);
    vec4 material = gl_FrontMaterial.diffuse;
    vec3 colour = texel.rgb * material.rgb * tint * shade;

    // Fixed-function fog does not apply to programs: the same exp2 fog by hand. The square is written
    // out: pow costs a logarithm and an exponential for every fragment on a software rasteriser.
    float fogDepth = gl_Fog.density * gl_FogFragCoord;
    float fog = clamp(exp(-fogDepth * fogDepth), 0.0, 1.0);
    gl_FragColor = vec4(mix(gl_Fog.color.rgb, colour, fog), texel.a * material.a);
}

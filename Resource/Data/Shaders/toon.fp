#version 130
// Toon shading, fragment stage: the scene's first two lights (the level's sun from above and the
// light the player carries) summed as the fixed-function pipeline would, then cut into flat bands
// so the figures read as drawn shapes. fDim is how bright the darkest band stays, set per level.
// The toon context compiles a program per kind of the two lights (LIGHT0_POINT, LIGHT1_POINT) and
// one for lights without colour (GREY_LIGHTS: every ambient and diffuse term has red, green and
// blue equal, so only one channel of the light need be summed and no tint is left to keep).
// The sun's diffuse 0.8 is also the top band's threshold: a face turned straight at it lies on
// the edge, and its pixels fall either side by the last bit of the cosine. So a directional light's
// cosine is reckoned with the same operations as ever (the normal normalised here, the light's
// direction by the vertex stage, handed on flat so that it arrives with the same bits), or such
// faces would change band pixel by pixel.
#ifndef LIGHT0_POINT
#define LIGHT0_POINT 0
#endif
#ifndef LIGHT1_POINT
#define LIGHT1_POINT 1
#endif
#ifndef GREY_LIGHTS
#define GREY_LIGHTS 0
#endif

uniform sampler2D colourMap; // the model's texture on unit 0
uniform float fDim;

in vec3 vNormal;
in vec2 vTexCoord;
in float vFog;
#if LIGHT0_POINT
in vec3 vToLight0;
#else
flat in vec3 vSun0;
#endif
#if LIGHT1_POINT
in vec3 vToLight1;
#else
flat in vec3 vSun1;
#endif

#if GREY_LIGHTS
#define LIGHT float
#define CHANNELS r
#else
#define LIGHT vec3
#define CHANNELS rgb
#endif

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

// A directional light: no attenuation.
LIGHT Directional(int i, vec3 normal, vec3 sun)
{
    float facing = max(dot(normal, sun), 0.0);
    return gl_LightSource[i].ambient.CHANNELS + gl_LightSource[i].diffuse.CHANNELS * facing;
}

// A point light `toLight` away: the fixed-function attenuation, never above 1.
LIGHT Point(int i, vec3 normal, vec3 toLight)
{
    float squared = max(dot(toLight, toLight), 1e-8);
    float inverseDistance = inversesqrt(squared);
    float distance = squared * inverseDistance;
    float attenuation = min(1.0 / (gl_LightSource[i].constantAttenuation +
                                   distance * (gl_LightSource[i].linearAttenuation +
                                               gl_LightSource[i].quadraticAttenuation * distance)),
                            1.0);
    float facing = max(dot(normal, toLight), 0.0) * inverseDistance;
    return gl_LightSource[i].ambient.CHANNELS * attenuation +
           gl_LightSource[i].diffuse.CHANNELS * (facing * attenuation);
}

void main()
{
    vec3 normal = normalize(vNormal);
#if LIGHT0_POINT
    LIGHT light = Point(0, normal, vToLight0);
#else
    LIGHT light = Directional(0, normal, vSun0);
#endif
#if LIGHT1_POINT
    light += Point(1, normal, vToLight1);
#else
    light += Directional(1, normal, vSun1);
#endif

    vec4 texel = texture2D(colourMap, vTexCoord);
    vec4 material = gl_FrontMaterial.diffuse;
#if GREY_LIGHTS
    float level = light;
    // Grey light keeps no tint: each channel over the brightest is 1.
    vec3 colour = texel.rgb * material.rgb * (fDim + (1.0 - fDim) * Band(level));
#else
    float level = max(light.r, max(light.g, light.b));
    // The light's own colour survives the banding; only its strength is cut into steps.
    float shade = fDim + (1.0 - fDim) * Band(level);
    vec3 lit = level > 0.0001 ? light * (shade / level) : vec3(shade);
    vec3 colour = texel.rgb * material.rgb * lit;
#endif

    // Fixed-function exp2 fog done by hand, as programs do not get it: the vertex stage scaled the
    // depth so that exp2 of minus its square is the fog factor, which lies in (0, 1].
    float fog = exp2(-vFog * vFog);
    gl_FragColor = vec4(mix(gl_Fog.color.rgb, colour, fog), texel.a * material.a);
}

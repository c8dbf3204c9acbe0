#version 120
// The shimmering program, fragment stage. The picture on unit 1 ("Vis": a tile's own texture, or
// the eye glow) is bent a little by the drifting distortion map on unit 0 ("Noise") and lit by the
// colour offset vColorMod, which swells and ebbs across the surface so the tile seems to hold
// living sand, fire or ice. Offsets may be negative: they take colour away as well as add it, and
// their alpha thins the picture. bOn 0 shows the picture plain.
uniform sampler2D Noise;
uniform sampler2D Vis;
uniform float fElapsedTime;
uniform vec4 vColorMod;
uniform int bOn;

varying float vEyeDistance;

void main()
{
    vec2 uv = gl_TexCoord[0].st;
    vec2 drift = texture2D(Noise, uv * 0.5 + vec2(fElapsedTime * 0.7, fElapsedTime * 0.4)).rg - 0.5;
    vec4 picture = texture2D(Vis, uv + drift * 0.04);
    vec4 colour = picture;
    if (bOn != 0)
    {
        float swell = texture2D(Noise, uv * 1.3 - vec2(fElapsedTime * 0.5, fElapsedTime * 0.9)).b;
        colour = picture + vColorMod * (0.45 + 0.4 * swell);
    }
    colour = clamp(colour, 0.0, 1.0);
    float fog = clamp(exp(-pow(gl_Fog.density * vEyeDistance, 2.0)), 0.0, 1.0);
    gl_FragColor = vec4(mix(gl_Fog.color.rgb, colour.rgb, fog), colour.a);
}

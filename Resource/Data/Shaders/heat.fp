#version 120
// Heat grates, fragment stage. The air above the grate wobbles: the distortion map ("Noise",
// unit 0) rising with fElapsedTime bends the lookups of the grate's texture ("Tex", unit 1) and of
// the heat-vision picture ("Vis", unit 2). The heat picture glows over the sunlit grate by its
// alpha and adds a little light of its own, so the hot parts read as lit from within.
uniform sampler2D Noise;
uniform sampler2D Tex;
uniform sampler2D Vis;
uniform float fElapsedTime;

varying vec3 vNormal;
varying float vEyeDistance;

void main()
{
    vec2 uv = gl_TexCoord[0].st;
    vec2 wobble = texture2D(Noise, uv * 0.7 + vec2(0.0, -fElapsedTime * 0.15)).rg - 0.5;
    vec4 grate = texture2D(Tex, uv + wobble * 0.012);
    vec4 heat = texture2D(Vis, uv + wobble * 0.05);

    vec3 toSun = normalize(gl_LightSource[0].position.xyz);
    float sun = max(dot(normalize(vNormal), toSun), 0.0);
    vec3 lit = grate.rgb * (0.45 + 0.55 * sun);
    vec3 colour = mix(lit, heat.rgb, heat.a * 0.75) + heat.rgb * heat.a * 0.25;

    float fog = clamp(exp(-pow(gl_Fog.density * vEyeDistance, 2.0)), 0.0, 1.0);
    gl_FragColor = vec4(mix(gl_Fog.color.rgb, clamp(colour, 0.0, 1.0), fog), grate.a);
}

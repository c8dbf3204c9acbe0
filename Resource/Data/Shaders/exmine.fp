#version 120
// The explosive mine's dome, fragment stage. Only the upper half of the sphere shows. While the
// mine arms, fRevealed runs from 1 to 0 and the hexagon mesh ("colorMap") is drawn in from the
// crown down to the ground, with a bright seam at its front; then fSecondRevealed runs 0 to 1 and
// the dome fills with its warning colours ("gradient", rim to crown) under rippling caustic light
// ("caustic"). The mesh keeps pulsing with fTime. Brightest where the dome is seen edge-on.
uniform sampler2D gradient;
uniform sampler2D caustic;
uniform sampler2D colorMap;
uniform float fTime;
uniform float fRevealed;
uniform float fSecondRevealed;

varying vec3 vNormal;
varying vec3 vEyePosition;

void main()
{
    vec2 uv = gl_TexCoord[0].st;
    float height = 1.0 - 2.0 * uv.t; // 1 at the crown, 0 at the ground
    if (height < 0.0)
        discard;

    float rim = 1.0 - abs(dot(normalize(vNormal), normalize(-vEyePosition)));
    vec4 shade = texture2D(gradient, vec2(0.05 + 0.9 * height, 0.5));
    float light = texture2D(caustic, uv * vec2(4.0, 2.0)).r;
    vec4 hex = texture2D(colorMap, uv * vec2(12.0, 6.0));

    // The mesh is revealed from the crown down to the height fRevealed.
    float drawn = smoothstep(fRevealed - 0.02, fRevealed + 0.02, height);
    float seam = exp(-pow((height - fRevealed) / 0.04, 2.0)) * step(0.001, fRevealed);
    float pulse = 0.7 + 0.3 * sin(fTime * 4.0 - height * 8.0);

    vec3 fill = shade.rgb * (0.6 + 0.8 * light);
    float fillAlpha = shade.a * (0.35 + 0.4 * light + 0.4 * rim) * fSecondRevealed;
    float meshAlpha = hex.a * drawn * pulse * (0.6 + 0.4 * rim);
    vec3 colour = fill * fillAlpha + hex.rgb * meshAlpha + vec3(1.0, 0.9, 0.6) * seam;
    float alpha = clamp(fillAlpha + meshAlpha + seam, 0.0, 1.0);
    gl_FragColor = vec4(colour / max(alpha, 0.001), alpha);
}

#version 120
// The ground mist, drawn into the glow picture so the bloom softens it into a haze. Only the upper
// part of the noise becomes mist (wisps, not a sheet); the banks swell and thin slowly with
// fTime; the mist fades out towards the quad's edges and close to the eye, so the viewer never
// sees the plane cut through the picture. Tinted with the level's fog colour.
uniform sampler2D noiseMap;
uniform float fTime;
uniform vec4 vFogColor;

varying vec2 vLayerA;
varying vec2 vLayerB;
varying vec2 vAcross;
varying float vEyeDistance;

const float kOpacity = 0.32;
// The swell turns 0.6 radians a second: this many whole cycles.
const float kSwellSpeed = 0.6 / 6.2832;

void main()
{
    // Where the fades leave nothing, the noise is never read: a discarded fragment costs no
    // texture reads and no blend.
    float edge = 1.0 - smoothstep(0.7, 1.0, max(abs(vAcross.x), abs(vAcross.y)));
    float near = smoothstep(0.5, 3.0, vEyeDistance);
    float fade = edge * near * kOpacity * vFogColor.a;
    if (fade <= 0.0)
        discard;
    float broad = texture2D(noiseMap, vLayerA).r;
    float fine = texture2D(noiseMap, vLayerB).g;
    float n = broad * 0.65 + fine * 0.35;
    float density = smoothstep(0.38, 0.8, n);
    // Between the wisps the mist is clear: blending nothing over the glow would leave it as it is.
    if (density <= 0.0)
        discard;
    // The swell, sin(fTime * 0.6 + n * 2 pi), as two parabola arcs (within 0.06 of the sine, so
    // the density moves by under 0.01 more or less): the software rasteriser spends more on one
    // sine than on the rest of the mist.
    float w = 2.0 * fract(fTime * kSwellSpeed + n) - 1.0;
    density *= 0.85 + 0.15 * (-4.0 * w * (1.0 - abs(w)));
    gl_FragColor = vec4(vFogColor.rgb * (0.9 + 0.35 * fine), density * fade);
}

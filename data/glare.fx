#version 120

// Glare that rides on the screen shake: bright parts of the picture bloom into soft halos
// and a cool horizontal streak, and the whole frame lifts a little, as if the blast had
// over-exposed the camera. "phase" falls from 1 to 0 with the shake; at 0 the picture is
// left exactly as it was.
//
// The bloom is a wide blur of many taps; it is usually made at a fraction of the window's
// size ("stage" 1: the bloom alone, one pixel of it for "scale" x "scale" window pixels) and
// added back by a small second shader the game carries in its code; "stage" 0 gives the
// whole effect in one pass.

uniform sampler2D texture;
uniform vec2 screen;
uniform float phase;
uniform float stage;
uniform float scale;

vec3 brightPart(vec2 uv, float threshold)
{
    vec3 c = texture2D(texture, uv).rgb;
    float peak = max(c.r, max(c.g, c.b));
    // Keep the hue of what blooms, but only the part above the threshold.
    return c * (max(peak - threshold, 0.0) / max(peak, 0.0001));
}

vec3 lift(vec3 picture, float g)
{
    return picture + (picture * 0.15 + vec3(0.02, 0.025, 0.035)) * g;
}

void main()
{
    vec2 texel = 1.0 / screen;
    float g = clamp(phase, 0.0, 1.0);
    // In stage 1 each pixel stands for the middle of its block of window pixels.
    vec2 pixel = stage > 0.5 ? gl_FragCoord.xy * max(scale, 1.0) : gl_FragCoord.xy;
    vec2 uv = pixel * texel;
    vec3 picture = texture2D(texture, uv).rgb;
    if (g <= 0.0) {
        gl_FragColor = stage > 0.5 ? vec4(0.0, 0.0, 0.0, 1.0) : vec4(picture, 1.0);
        return;
    }

    // Halo: taps on a golden-angle spiral, turned by a different angle at every pixel so
    // that the few taps blur into a fine grain instead of showing ghost copies. The halo
    // widens while the blast is fresh.
    float spread = mix(14.0, 42.0, g);
    float twist = fract(sin(dot(pixel, vec2(12.9898, 78.233))) * 43758.5453) * 6.2831853;
    vec3 halo = vec3(0.0);
    float weights = 0.0;
    const int taps = 20;
    // Each tap turns by the golden angle (2.3999632 radians) from the last: one rotation by
    // its cosine and sine instead of a cosine and a sine a tap, which cost software renderers
    // the most of this loop.
    vec2 toward = vec2(cos(twist), sin(twist));
    const vec2 golden = vec2(-0.73736886, 0.67549032);
    for (int i = 0; i < taps; ++i) {
        float t = (float(i) + 0.5) / float(taps);
        vec2 at = toward * (spread * sqrt(t));
        toward = vec2(toward.x * golden.x - toward.y * golden.y, toward.x * golden.y + toward.y * golden.x);
        float w = 1.0 - 0.7 * t;
        halo += w * brightPart(uv + at * texel, 0.4);
        weights += w;
    }
    halo /= weights;

    // Streak: a horizontal smear of the brightest parts, tinted towards ice blue.
    vec3 streak = vec3(0.0);
    float reach = mix(30.0, 90.0, g);
    for (int i = 1; i <= 6; ++i) {
        float t = (float(i) - 0.5 + 0.5 * fract(twist)) / 6.0;
        float w = 1.0 - t;
        vec2 along = vec2(t * reach * texel.x, 0.0);
        streak += w * (brightPart(uv + along, 0.6) + brightPart(uv - along, 0.6));
    }
    streak *= vec3(0.55, 0.8, 1.0) / 3.5;

    vec3 glow = (halo * 1.6 + streak) * g;
    gl_FragColor = stage > 0.5 ? vec4(glow, 1.0) : vec4(lift(picture, g) + glow, 1.0);
}

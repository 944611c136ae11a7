#version 120

// One shock wave: a refracting ring that grows from "center" over the copied window.
//   center       window pixels, x from the left, y from the TOP edge of the screen texture
//                (the window copy fills the texture from its GL origin, the bottom-left, so
//                a window smaller than the texture starts screen.y - window height below
//                the texture's top)
//   time         growth of the ring: its radius is time x the screen width
//   shockParams  x: sharpness of the ring's profile, y: strength (the push is about 5
//                pixels per unit, eased off before it could fold the picture), z: width of
//                the ring, in screen widths like time
//   flipHeight   the window's height when the copy lies upside down in the texture (its
//                rows top first), 0 when it lies as GL put it: the row read is then mirrored
// With strength 0 the picture is left untouched.

uniform sampler2D texture;
uniform vec2 screen;
uniform vec2 center;
uniform float time;
uniform vec3 shockParams;
uniform float flipHeight;

// The copy's colour at a place in window pixels, counted from the bottom as gl_FragCoord is.
vec3 copyAt(vec2 at)
{
    if (flipHeight > 0.0)
        at.y = flipHeight - at.y;
    return texture2D(texture, at / screen).rgb;
}

void main()
{
    vec2 fromTop = vec2(gl_FragCoord.x, screen.y - gl_FragCoord.y);
    vec2 delta = fromTop - center;
    float dist = length(delta);

    float ringRadius = max(time, 0.0) * screen.x;
    float halfWidth = max(0.5 * shockParams.z * screen.x, 1.0);
    float u = (dist - ringRadius) / halfWidth;
    float strength = shockParams.y;
    if (abs(u) >= 1.0 || dist < 0.001 || strength <= 0.0) {
        gl_FragColor = vec4(copyAt(gl_FragCoord.xy), 1.0);
        return;
    }

    // The ring pushes the picture outwards: what lies on its inner side is squeezed into a
    // bright front, what lies outside is stretched. The push is limited to a third of the
    // half-width, below the point where the picture would fold over itself, and the
    // profile is tapered to exactly zero at the ring's edges so the wave has no border.
    float sharp = max(shockParams.x, 1.0);
    float limit = halfWidth * 0.33;
    float push = limit * (1.0 - exp(-strength * 5.0 / limit));
    float profile = exp(-sharp * u * u) * (1.0 - u * u);
    float shift = push * profile;

    // Outward direction, turned back into GL's pixels (their y runs upwards).
    vec2 outward = vec2(delta.x, -delta.y) / dist;
    vec2 offset = outward * shift;

    // Red bends a little more than blue: a faint colour fringe on the wavefront.
    vec3 bent;
    bent.r = copyAt(gl_FragCoord.xy - offset * 1.2).r;
    bent.g = copyAt(gl_FragCoord.xy - offset).g;
    bent.b = copyAt(gl_FragCoord.xy - offset * 0.8).b;

    // The squeezed inner side of the front catches some light.
    float front = u + 0.3;
    float crest = exp(-sharp * 2.0 * front * front) * (1.0 - u * u);
    float glint = crest * min(strength, 4.0) * 0.08;
    bent += bent * glint * 1.5 + vec3(0.55, 0.75, 1.0) * glint * 0.35;

    gl_FragColor = vec4(bent, 1.0);
}

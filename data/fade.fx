#version 120

// Full-screen fade through black, also used to darken the game under the pause panel.
// The picture is scaled by "phase": 1 leaves it as it is, 0.5 halves it, 0 is black.
// It runs over the copied window, so it samples at the fragment's own window position:
// the copy starts at (0, 0) of a texture of size "screen", which may be larger than
// the window, and this stays pixel-exact at every window size and view. A copy taken with
// its rows top first lies upside down in the texture: "flipHeight" is then the window's
// height, over which the row read is mirrored (0 for a copy as GL lays it).

uniform sampler2D texture;
uniform vec2 screen;
uniform float phase;
uniform float flipHeight;

void main()
{
    vec2 at = gl_FragCoord.xy;
    if (flipHeight > 0.0)
        at.y = flipHeight - at.y;
    vec3 picture = texture2D(texture, at / screen).rgb;
    gl_FragColor = vec4(picture * clamp(phase, 0.0, 1.0), 1.0);
}

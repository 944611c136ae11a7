#version 120

// Full-screen fade through black, also used to darken the game under the pause panel.
// The picture is scaled by "phase": 1 leaves it as it is, 0.5 halves it, 0 is black.
// It runs over the copied window, so it samples at the fragment's own window position:
// the copy starts at (0, 0) of a texture of size "screen", which may be larger than
// the window, and this stays pixel-exact at every window size and view.

uniform sampler2D texture;
uniform vec2 screen;
uniform float phase;

void main()
{
    vec3 picture = texture2D(texture, gl_FragCoord.xy / screen).rgb;
    gl_FragColor = vec4(picture * clamp(phase, 0.0, 1.0), 1.0);
}

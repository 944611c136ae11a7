#version 120

// Charge indicator: the sprite fills from the bottom up as "phase" goes from 0 to 1.
// The filled part shows the sprite as drawn; the empty part is a dim, cold grey ghost
// of it, and a bright line rides on the fill level. At 1 the sprite is complete and the
// line is gone; at 0 all of it is the dim ghost.

uniform sampler2D texture;
uniform vec2 screen;
uniform float phase;

void main()
{
    vec4 texel = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
    float p = clamp(phase, 0.0, 1.0);

    // Height from the bottom edge (0) to the top edge (1) of the sprite.
    float height = 1.0 - gl_TexCoord[0].y;
    const float soft = 0.04;
    // Stretched so that 0 shows nothing and 1 covers the very top texel.
    float level = p * (1.0 + soft);
    float filled = clamp((level - height) / soft, 0.0, 1.0);

    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    vec3 ghost = vec3(grey) * vec3(0.28, 0.33, 0.42);
    vec3 colour = mix(ghost, texel.rgb, filled);
    float alpha = texel.a * mix(0.6, 1.0, filled);

    // The rising edge glows while the charge is in progress.
    float rising = step(0.001, p) * (1.0 - step(1.0, p));
    float edge = height - (level - soft * 0.5);
    float line = exp(-edge * edge / (soft * soft * 0.25)) * rising;
    colour += vec3(0.55, 0.9, 1.0) * line * 0.8;

    gl_FragColor = vec4(colour, alpha);

    // "screen" is set on every shader by the loader; keeping it live spares the log a
    // warning about an unknown uniform. It is never negative, so nothing changes.
    if (screen.x < 0.0)
        gl_FragColor = vec4(0.0);
}

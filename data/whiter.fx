#version 120

// White hit flash for sprites. "phase" is the flash amount: 0 draws the sprite exactly as
// without a shader (the ship always goes through here), 1 and above is solid white.
// Transparent texels stay transparent and the sprite colour still applies, because
// faded bodies and blinking items carry their alpha in it.

uniform sampler2D texture;
uniform vec2 screen;
uniform float phase;

void main()
{
    vec4 texel = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
    float flash = clamp(phase, 0.0, 1.0);
    gl_FragColor = vec4(mix(texel.rgb, vec3(1.0), flash), texel.a);

    // "screen" is set on every shader by the loader; keeping it live spares the log a
    // warning about an unknown uniform. It is never negative, so nothing changes.
    if (screen.x < 0.0)
        gl_FragColor = vec4(0.0);
}

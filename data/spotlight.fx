#version 120

// A light that sweeps across a title sprite. The sprite is treated as a picture of
// "targetDim" pixels; the light is the "glowTex" blob centred at "offset" in those pixels,
// about two title heights across. Where it passes, the title's colours brighten
// and take a cool white sheen; elsewhere the title keeps a slightly subdued look so the
// light reads clearly. "alpha" fades the whole sprite (the pause title opens with its panel).

uniform sampler2D texture;
uniform sampler2D glowTex;
uniform vec2 screen;
uniform vec2 targetDim;
uniform vec2 offset;
uniform float alpha;

void main()
{
    vec4 texel = texture2D(texture, gl_TexCoord[0].xy) * gl_Color;
    vec2 pixel = gl_TexCoord[0].xy * targetDim;

    float glowSize = max(targetDim.y * 2.0, 1.0);
    vec2 glowUv = (pixel - offset) / glowSize + 0.5;
    // Light blobs come either as white on transparent or as grey on black: the
    // premultiplied brightness handles both.
    vec4 glow = texture2D(glowTex, glowUv);
    float inside = step(0.0, glowUv.x) * step(glowUv.x, 1.0) * step(0.0, glowUv.y) * step(glowUv.y, 1.0);
    float light = dot(glow.rgb, vec3(0.3333)) * glow.a * inside;

    vec3 lit = texel.rgb * (0.85 + 1.0 * light) + vec3(0.8, 0.95, 1.0) * (0.45 * light * light);
    gl_FragColor = vec4(lit, texel.a * clamp(alpha, 0.0, 1.0));

    // "screen" is set on every shader by the loader; keeping it live spares the log a
    // warning about an unknown uniform. It is never negative, so nothing changes.
    if (screen.x < 0.0)
        gl_FragColor = vec4(0.0);
}

#version 120

// A soft light ball in colour "ci" on the glow quad. The quad is moved, scaled, stretched
// and rotated, so the position on it comes from the texture coordinate (a fraction of the
// quad's side) times "screen" (the quad's size in its own pixels), not from the window. No
// texture is bound and none is read: the shader declares no sampler at all, since a software
// renderer runs both sides of a branch and would fetch a texel for every fragment.
//   position  the light's centre on the quad (its middle)
//   radius    the squared size of the bright core: half brightness at sqrt(radius) pixels
//   reach     where the light ends, as a fraction of the quad's smaller side
// The falloff is inverse-square, pulled down so that it reaches exactly zero well inside the
// quad: the quad is drawn additively, and any light left at its border would show a square.
// The still, wide lights (the corner lights, drawn once and kept) keep the long faint tail of
// the default reach; the game draws the lights that move every frame with a shorter one, which
// barely touches the bright part and halves the pixels a light costs.
// Hot colours (a channel above 1) bloom towards white in the middle.

uniform vec2 screen;
uniform vec2 position;
uniform float radius;
uniform vec3 ci;
// Batched glows carry their colour in the vertex colour instead of "ci": a colour above 1 is
// stored divided by its largest channel, and that divisor's inverse rides in the alpha.
uniform float batched;
uniform float reach = 0.46;

void main()
{
    vec2 pixel = gl_TexCoord[0].xy * screen;
    float d = distance(pixel, position);

    vec3 tint = ci;
    vec4 scale = gl_Color;
    if (batched > 0.5) {
        tint = gl_Color.rgb / max(gl_Color.a, 1.0 / 255.0);
        scale = vec4(1.0);
    }
    float peak = max(tint.r, max(tint.g, tint.b));
    // An over-bright light (a burst) keeps the long tail whatever it is drawn with.
    float ends = mix(reach, 0.46, clamp(peak - 1.0, 0.0, 1.0));

    float core = max(radius, 1.0);
    float rim = ends * min(screen.x, screen.y);
    float light = core / (core + d * d);
    float atRim = core / (core + rim * rim);
    light = max(light - atRim, 0.0) / (1.0 - atRim);
    // A gentle shoulder on the last stretch hides where the tail is cut.
    light *= 1.0 - smoothstep(rim * 0.55, rim, d);

    float hot = light * light * light;
    vec3 colour = tint * light + vec3(0.45) * hot * clamp(peak, 0.0, 1.5);
    gl_FragColor = vec4(colour, 1.0) * scale;
}

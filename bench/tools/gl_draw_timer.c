/* Where a frame's GPU time goes, draw call by draw call (for software renderers such as
 * llvmpipe, where "GPU" time is CPU time). Every draw call is fenced with glFinish before and
 * after, and its wall time is added to a bucket keyed by the shader program, the primitive,
 * the vertex count, the blend factors and the texture's size. The buffer swap (with the multisample resolve) has
 * a bucket of its own. Fencing makes the whole frame slower, but the split stays honest.
 * Build: gcc -O2 -shared -fPIC -o gl_draw_timer.so gl_draw_timer.c -ldl
 * Use:   GL_DRAW_TIMER_OUT=times.txt GL_DRAW_TIMER_FRAMES=200 LD_PRELOAD=./gl_draw_timer.so ./talymar
 * After GL_DRAW_TIMER_SKIP frames (100) it measures GL_DRAW_TIMER_FRAMES frames (200), then
 * writes one line per bucket: milliseconds (wall, and CPU of the whole process), calls and fragments (pixels shaded) per frame, and the key (with the
 * bound texture's size, which tells the sprites apart, and the viewport's, which tells the
 * window from an offscreen layer). */
#define _GNU_SOURCE
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#define BUCKETS 512
struct bucket { int program, mode, count, src, dst, tw, th, vw, vh; double seconds, cpu, fragments; unsigned long calls; };
static struct bucket buckets[BUCKETS];
static int used;
static unsigned long frames, skip = 100, measure = 200;
static double frame_start, frame_total, swap_total, last_end, cpu_frame_start, cpu_frame_total;
static int configured, done;
static void (*finish)(void);

static double now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

/* CPU time of the whole process: with a software renderer, what its drawing threads spend. */
static double cpu_now(void) {
    struct timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

static void configure(void) {
    if (configured) return;
    configured = 1;
    const char *s = getenv("GL_DRAW_TIMER_SKIP"), *m = getenv("GL_DRAW_TIMER_FRAMES");
    if (s) skip = strtoul(s, NULL, 10);
    if (m && strtoul(m, NULL, 10) > 0) measure = strtoul(m, NULL, 10);
    finish = (void (*)(void))dlsym(RTLD_NEXT, "glFinish");
}

static int measuring(void) { return !done && frames >= skip; }

static void add(int mode, int count, double seconds, double cpu, double fragments) {
    int program = 0, src = 0, dst = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    if (glIsEnabled(GL_BLEND)) {
        glGetIntegerv(GL_BLEND_SRC_RGB, &src);
        glGetIntegerv(GL_BLEND_DST_RGB, &dst);
    }
    int tw = 0, th = 0, texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    if (texture) {
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
    }
    int viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    int bucketCount = count <= 6 ? count : -1;  /* small draws apart, the rest together */
    for (int i = 0; i < used; ++i) {
        struct bucket *b = &buckets[i];
        if (b->program == program && b->mode == mode && b->count == bucketCount && b->src == src && b->dst == dst && b->tw == tw && b->th == th && b->vw == viewport[2] && b->vh == viewport[3]) {
            b->seconds += seconds;
            b->cpu += cpu;
            b->fragments += fragments;
            ++b->calls;
            return;
        }
    }
    if (used == BUCKETS) return;
    buckets[used++] = (struct bucket){program, mode, bucketCount, src, dst, tw, th, viewport[2], viewport[3], seconds, cpu, fragments, 1};
}

static void report(void) {
    const char *path = getenv("GL_DRAW_TIMER_OUT");
    FILE *out = path ? fopen(path, "w") : stderr;
    if (!out) out = stderr;
    fprintf(out, "frames %lu, fenced frame %.2f ms (CPU %.2f ms), swap %.2f ms\n", measure, frame_total / measure * 1e3,
            cpu_frame_total / measure * 1e3, swap_total / measure * 1e3);
    for (int i = 0; i < used; ++i)
        for (int j = i + 1; j < used; ++j)
            if (buckets[j].seconds > buckets[i].seconds) {
                struct bucket t = buckets[i];
                buckets[i] = buckets[j];
                buckets[j] = t;
            }
    for (int i = 0; i < used; ++i)
        fprintf(out, "%8.3f ms (CPU %6.3f) %7.1f calls %7.0fk fragments  program %d mode %d count %d blend %#x/%#x texture %dx%d into %dx%d\n",
                buckets[i].seconds / measure * 1e3, buckets[i].cpu / measure * 1e3, (double)buckets[i].calls / measure,
                buckets[i].fragments / measure / 1e3, buckets[i].program,
                buckets[i].mode, buckets[i].count, buckets[i].src, buckets[i].dst, buckets[i].tw, buckets[i].th, buckets[i].vw, buckets[i].vh);
    fflush(out);
}

#define FENCED(call, mode, count)                 \
    do {                                          \
        configure();                              \
        if (!measuring()) { call; break; }        \
        finish();                                 \
        GLuint query = 0;                         \
        glGenQueries(1, &query);                  \
        glBeginQuery(GL_SAMPLES_PASSED, query);   \
        double t0 = now(), c0 = cpu_now();        \
        call;                                     \
        finish();                                 \
        last_end = now();                         \
        double c1 = cpu_now();                    \
        glEndQuery(GL_SAMPLES_PASSED);            \
        GLuint samples = 0;                       \
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &samples); \
        glDeleteQueries(1, &query);               \
        add(mode, count, last_end - t0, c1 - c0, samples); \
    } while (0)

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static void (*real)(GLenum, GLint, GLsizei);
    if (!real) real = (void (*)(GLenum, GLint, GLsizei))dlsym(RTLD_NEXT, "glDrawArrays");
    FENCED(real(mode, first, count), (int)mode, (int)count);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void *indices) {
    static void (*real)(GLenum, GLsizei, GLenum, const void *);
    if (!real) real = (void (*)(GLenum, GLsizei, GLenum, const void *))dlsym(RTLD_NEXT, "glDrawElements");
    FENCED(real(mode, count, type, indices), (int)mode, (int)count);
}

void glXSwapBuffers(Display *display, GLXDrawable drawable) {
    static void (*real)(Display *, GLXDrawable);
    if (!real) real = (void (*)(Display *, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
    configure();
    if (measuring()) {
        finish();
        double t0 = now();
        real(display, drawable);
        finish();
        double t1 = now();
        swap_total += t1 - t0;
        double c1 = cpu_now();
        if (frame_start > 0) {
            frame_total += t1 - frame_start;
            cpu_frame_total += c1 - cpu_frame_start;
        }
        frame_start = t1;
        cpu_frame_start = c1;
        if (++frames >= skip + measure) {
            done = 1;
            report();
        }
        return;
    }
    real(display, drawable);
    if (++frames == skip) {
        frame_start = now();
        cpu_frame_start = cpu_now();
    }
}

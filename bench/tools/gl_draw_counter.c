/* Counts the GL draw calls of a program, frame by frame (a frame ends at glXSwapBuffers).
 * Build: gcc -O2 -shared -fPIC -o gl_draw_counter.so gl_draw_counter.c -ldl
 * Use:   GL_DRAW_COUNTER_OUT=draws.txt LD_PRELOAD=./gl_draw_counter.so ./talymar --play
 * Every GL_DRAW_COUNTER_PERIOD frames (60) one line is written: the frame number, then the
 * mean, lowest and highest draw calls per frame over those frames. */
#define _GNU_SOURCE
#include <GL/gl.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

static unsigned long draws, frames, sum, lo = ~0ul, hi;
static FILE *out;
static unsigned long period;

static void frame_done(void) {
    sum += draws;
    if (draws < lo) lo = draws;
    if (draws > hi) hi = draws;
    draws = 0;
    if (!period) {
        const char *p = getenv("GL_DRAW_COUNTER_PERIOD");
        period = p && atol(p) > 0 ? (unsigned long)atol(p) : 60;
    }
    if (++frames % period == 0) {
        if (!out) {
            const char *path = getenv("GL_DRAW_COUNTER_OUT");
            out = path ? fopen(path, "w") : stderr;
            if (!out) out = stderr;
        }
        fprintf(out, "%lu %.1f %lu %lu\n", frames, (double)sum / period, lo, hi);
        fflush(out);
        sum = 0;
        lo = ~0ul;
        hi = 0;
    }
}

void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static void (*real)(GLenum, GLint, GLsizei);
    if (!real) real = (void (*)(GLenum, GLint, GLsizei))dlsym(RTLD_NEXT, "glDrawArrays");
    ++draws;
    real(mode, first, count);
}

void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void *indices) {
    static void (*real)(GLenum, GLsizei, GLenum, const void *);
    if (!real) real = (void (*)(GLenum, GLsizei, GLenum, const void *))dlsym(RTLD_NEXT, "glDrawElements");
    ++draws;
    real(mode, count, type, indices);
}

void glXSwapBuffers(Display *display, GLXDrawable drawable) {
    static void (*real)(Display *, GLXDrawable);
    if (!real) real = (void (*)(Display *, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
    frame_done();
    real(display, drawable);
}

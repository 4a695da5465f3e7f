/* Loaded into the game with LD_PRELOAD by scripts/measure_demo: reports on
 * standard error how long after the program was loaded it first copied
 * anything to the display, then passes every call on unchanged. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <time.h>

static struct timespec loaded_at;
static int reported;

__attribute__((constructor)) static void note_load(void) { clock_gettime(CLOCK_MONOTONIC, &loaded_at); }

static void report_first(void) {
    if (reported) return;
    reported = 1;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const double ms = (now.tv_sec - loaded_at.tv_sec) * 1e3 + (now.tv_nsec - loaded_at.tv_nsec) / 1e6;
    fprintf(stderr, "first display update after %.1f ms\n", ms);
}

void SDL_UpdateRect(void* screen, int32_t x, int32_t y, uint32_t w, uint32_t h) {
    static void (*real)(void*, int32_t, int32_t, uint32_t, uint32_t);
    if (!real) real = (void (*)(void*, int32_t, int32_t, uint32_t, uint32_t))dlsym(RTLD_NEXT, "SDL_UpdateRect");
    report_first();
    real(screen, x, y, w, h);
}

void SDL_UpdateRects(void* screen, int count, void* rects) {
    static void (*real)(void*, int, void*);
    if (!real) real = (void (*)(void*, int, void*))dlsym(RTLD_NEXT, "SDL_UpdateRects");
    report_first();
    real(screen, count, rects);
}

int SDL_Flip(void* screen) {
    static int (*real)(void*);
    if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_Flip");
    report_first();
    return real(screen);
}

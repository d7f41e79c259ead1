/* Ends any SDL2 program at its first presented frame and says when that was, so the game and
 * the bare program are timed by the very same code:
 *
 *   cc -O2 -shared -fPIC -o /tmp/first_frame.so tools/bare_sdl/first_frame.c -ldl
 *   ZN_SPAWNED_NS=$(date +%s%N) LD_PRELOAD=/tmp/first_frame.so PROGRAM ARGS...
 *
 * prints "first_frame_ms X peak_rss_kb Y" on standard error once the first SDL_RenderPresent
 * (or SDL_UpdateWindowSurface) has returned, X being the milliseconds from ZN_SPAWNED_NS
 * (CLOCK_REALTIME nanoseconds taken just before the program was started) and Y the peak
 * resident memory so far, then leaves at once. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

static void Report(void) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  const char* spawned = getenv("ZN_SPAWNED_NS");
  long long now = (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
  long long from = spawned ? atoll(spawned) : now;
  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  fprintf(stderr, "first_frame_ms %.2f peak_rss_kb %ld\n", (double)(now - from) * 1e-6, ru.ru_maxrss);
  fflush(stderr);
  _exit(0);
}

void SDL_RenderPresent(void* renderer) {
  void (*real)(void*) = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (real) real(renderer);
  Report();
}

int SDL_UpdateWindowSurface(void* window) {
  int (*real)(void*) = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  if (real) real(window);
  Report();
  return 0;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
  int (*real)(void*, const void*, int) = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
  if (real) real(window, rects, count);
  Report();
  return 0;
}

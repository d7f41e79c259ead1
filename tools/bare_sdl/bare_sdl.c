/* The practical floor for the game's performance figures: a bare SDL2 program that opens the
 * same portrait window as the game (540 x 960, resizable, accelerated renderer with vsync, the
 * software renderer where there is none), clears it and presents a frame, paced to 1/60 s the
 * same way as the game's window loop.
 *
 *   cc -O2 -o /tmp/bare_sdl tools/bare_sdl/bare_sdl.c $(pkg-config --cflags --libs sdl2)
 *   bare_sdl [--frames N] [--spawned-ns NS] [--unpaced 1]
 *
 * --frames N      quit after N presented frames (0, the default: run until the window closes)
 * --spawned-ns NS CLOCK_REALTIME nanoseconds when the caller started this process; the time from
 *                 then to the first presented frame is printed as "first_frame_ms X"
 * --unpaced 1     no 1/60 s pacing, as the game's headless frames (for the cost of a frame)
 * Without a display, SDL_VIDEODRIVER=dummy stands in for the headless case. */
#define _POSIX_C_SOURCE 200809L
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static long long RealtimeNs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

int main(int argc, char** argv) {
  long frames = 0;
  long long spawned_ns = 0;
  int paced = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (strcmp(argv[i], "--frames") == 0) frames = strtol(argv[i + 1], NULL, 10);
    else if (strcmp(argv[i], "--spawned-ns") == 0) spawned_ns = strtoll(argv[i + 1], NULL, 10);
    else if (strcmp(argv[i], "--unpaced") == 0) paced = strcmp(argv[i + 1], "0") == 0;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare_sdl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  const double freq = (double)SDL_GetPerformanceFrequency();
  int quit = 0;
  for (long n = 0; !quit && (frames <= 0 || n < frames); ++n) {
    Uint64 start = SDL_GetPerformanceCounter();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) quit = 1;
    SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (n == 0 && spawned_ns > 0) {
      printf("first_frame_ms %.2f\n", (double)(RealtimeNs() - spawned_ns) * 1e-6);
      fflush(stdout);
    }
    /* As in the game: vsync paces the frames; where the driver ignores it, wait out 1/60 s. */
    double spent = (double)(SDL_GetPerformanceCounter() - start) / freq;
    if (paced && spent < 1.0 / 60 - 0.001) SDL_Delay((Uint32)((1.0 / 60 - spent) * 1000));
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

/* How long a click takes to show: clicks a point of a window through the X server, as a mouse
 * would, and polls the window's pixels until the first one the click changed.
 *
 *   cc -O2 -o /tmp/tap tools/bare_sdl/tap.c $(pkg-config --cflags --libs x11 xtst)
 *   tap TITLE X Y [CLICKS [stay | dry]]
 *
 * TITLE is the window's name; X and Y are the point to click, as fractions of the window's width
 * and height from its top left corner. What is watched is a box of 24 x 24 pixels around that
 * point (the face of the button clicked: whatever the click does, the button reacts or something
 * covers it; a box that small is also read in a fraction of a millisecond). Before each click the
 * box is watched for half a second and every pixel that changes on its own (an animation) is left
 * out; the click (press and release at once, or the release TAP_HOLD_MS milliseconds after the
 * press) then starts the clock at the press, which stops at the first
 * other pixel that differs from the picture just before the click. Each click is followed by the Escape key and a second and a
 * half of rest, so that the screen is back where it was (with "stay", the Escape key is left out:
 * for a point that leaves the screen as it was; with "dry", the click too: what the watch would
 * take for a click's change when there is none). Prints one line a click:
 * "tap_ms X polls N" (N pictures read after the click), or "tap_ms none" when nothing changed
 * within two seconds. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* Half the side of the box watched around the point clicked, in pixels. */
enum { kHalf = 12 };

static double NowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec * 1e-6;
}

static void SleepMs(double ms) {
  struct timespec ts = {(time_t)(ms / 1000), (long)((ms - (time_t)(ms / 1000) * 1000) * 1e6)};
  nanosleep(&ts, NULL);
}

static Window FindNamed(Display* d, Window w, const char* title) {
  char* name = NULL;
  if (XFetchName(d, w, &name) && name) {
    int same = strcmp(name, title) == 0;
    XFree(name);
    if (same) return w;
  }
  Window root, parent, *kids = NULL;
  unsigned n = 0;
  Window found = 0;
  if (XQueryTree(d, w, &root, &parent, &kids, &n)) {
    for (unsigned i = 0; i < n && !found; ++i) found = FindNamed(d, kids[i], title);
    if (kids) XFree(kids);
  }
  return found;
}

typedef struct {
  int w, h;
  uint32_t* px;
} Picture;

/* The pixels of the box (x, y, pic->w, pic->h) of the window now, into pic. */
static int Grab(Display* d, Window win, int x0, int y0, Picture* pic) {
  XImage* img = XGetImage(d, win, x0, y0, (unsigned)pic->w, (unsigned)pic->h, AllPlanes, ZPixmap);
  if (!img) return 0;
  for (int y = 0; y < pic->h; ++y)
    for (int x = 0; x < pic->w; ++x) pic->px[(size_t)y * pic->w + x] = (uint32_t)XGetPixel(img, x, y) & 0xffffffu;
  XDestroyImage(img);
  return 1;
}

int main(int argc, char** argv) {
  if (argc < 4) {
    fprintf(stderr, "usage: tap TITLE X Y [CLICKS [stay | dry]]\n");
    return 2;
  }
  const char* title = argv[1];
  double fx = atof(argv[2]), fy = atof(argv[3]);
  int clicks = argc > 4 ? atoi(argv[4]) : 11;
  const char* mode = argc > 5 ? argv[5] : "";
  int back = strcmp(mode, "stay") != 0 && strcmp(mode, "dry") != 0;
  int press = strcmp(mode, "dry") != 0;
  const char* hold_env = getenv("TAP_HOLD_MS");
  double hold = hold_env ? atof(hold_env) : 0;
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "tap: no display\n");
    return 1;
  }
  int ev, er, maj, min;
  if (!XTestQueryExtension(d, &ev, &er, &maj, &min)) {
    fprintf(stderr, "tap: the X server has no XTest\n");
    return 1;
  }
  Window win = 0;
  for (int i = 0; i < 200 && !win; ++i) {
    win = FindNamed(d, DefaultRootWindow(d), title);
    if (!win) SleepMs(50);
  }
  if (!win) {
    fprintf(stderr, "tap: no window named %s\n", title);
    return 1;
  }
  XWindowAttributes at;
  XGetWindowAttributes(d, win, &at);
  int rx = 0, ry = 0;
  Window child;
  XTranslateCoordinates(d, win, DefaultRootWindow(d), 0, 0, &rx, &ry, &child);
  /* The point clicked, in the window and on the screen, and the box watched around it. */
  int wx = (int)(fx * at.width), wy = (int)(fy * at.height);
  int px = rx + wx, py = ry + wy;
  int bx = wx - kHalf < 0 ? 0 : wx - kHalf, by = wy - kHalf < 0 ? 0 : wy - kHalf;
  int bw = bx + 2 * kHalf > at.width ? at.width - bx : 2 * kHalf;
  int bh = by + 2 * kHalf > at.height ? at.height - by : 2 * kHalf;
  if (bw <= 0 || bh <= 0) {
    fprintf(stderr, "tap: the point is outside the window\n");
    return 2;
  }
  size_t count = (size_t)bw * bh;
  Picture before = {bw, bh, calloc(count, 4)};
  Picture now = {bw, bh, calloc(count, 4)};
  unsigned char* moving = calloc(count, 1);
  KeyCode escape = XKeysymToKeycode(d, XK_Escape);
  for (int c = 0; c < clicks; ++c) {
    XTestFakeMotionEvent(d, -1, px, py, CurrentTime);
    XSync(d, False);
    /* What moves on its own is left out. */
    memset(moving, 0, count);
    if (!Grab(d, win, bx, by, &before)) return 1;
    double watch_end = NowMs() + 500;
    while (NowMs() < watch_end) {
      SleepMs(4);
      if (!Grab(d, win, bx, by, &now)) return 1;
      for (size_t i = 0; i < count; ++i)
        if (((now.px[i] ^ before.px[i]) & 0xffffffu)) moving[i] = 1;
      uint32_t* t = before.px;
      before.px = now.px;
      now.px = t;
    }
    if (press) {
      XTestFakeButtonEvent(d, 1, True, CurrentTime);
      XSync(d, False);
    }
    double t0 = NowMs();
    int released = !press;
    double shown = -1;
    int polls = 0;
    while (NowMs() - t0 < 2000) {
      if (!released && NowMs() - t0 >= hold) {
        XTestFakeButtonEvent(d, 1, False, CurrentTime);
        XSync(d, False);
        released = 1;
      }
      if (!Grab(d, win, bx, by, &now)) return 1;
      ++polls;
      double t = NowMs();
      size_t i = 0;
      while (i < count && (moving[i] || !((now.px[i] ^ before.px[i]) & 0xffffffu))) ++i;
      if (i < count) {
        shown = t - t0;
        break;
      }
      SleepMs(2);
    }
    if (!released) {
      XTestFakeButtonEvent(d, 1, False, CurrentTime);
      XSync(d, False);
    }
    if (shown < 0) printf("tap_ms none\n");
    else printf("tap_ms %.2f polls %d\n", shown, polls);
    fflush(stdout);
    if (back) {
      XTestFakeKeyEvent(d, escape, True, CurrentTime);
      XTestFakeKeyEvent(d, escape, False, CurrentTime);
      XSync(d, False);
    }
    SleepMs(1500);
  }
  free(before.px);
  free(now.px);
  free(moving);
  XCloseDisplay(d);
  return 0;
}

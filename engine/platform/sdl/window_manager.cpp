/*
 * Asks the X server whether a window manager is present, so a caller can tell if a full-screen
 * request will be carried out. WindowManagerRuns finds the window's video system through SDL and,
 * for X11, reads a property of the root window with Xlib calls looked up at run time. Whenever the
 * question cannot be put, the answer is true.
 */
#include "engine/platform/sdl/window_manager.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace zn {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// libX11 is SDL's own; its few calls are looked up at run time, so the game links nothing more.
struct Xlib {
  using InternAtom = Atom (*)(Display*, const char*, Bool);
  using GetWindowProperty = int (*)(Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                                    unsigned long*, unsigned char**);
  using Free = int (*)(void*);
  using DefaultRootWindow = Window (*)(Display*);
  InternAtom intern_atom = nullptr;
  GetWindowProperty get_window_property = nullptr;
  Free free = nullptr;
  DefaultRootWindow default_root_window = nullptr;

  // The lookup is tried once, and a failed one is not repeated. The library stays loaded, since
  // the pointers kept here lead into it.
  static const Xlib* Get() {
    static Xlib x;
    static bool tried = false;
    if (!tried) {
      tried = true;
      if (void* lib = SDL_LoadObject("libX11.so.6")) {
        x.intern_atom = reinterpret_cast<InternAtom>(SDL_LoadFunction(lib, "XInternAtom"));
        x.get_window_property = reinterpret_cast<GetWindowProperty>(SDL_LoadFunction(lib, "XGetWindowProperty"));
        x.free = reinterpret_cast<Free>(SDL_LoadFunction(lib, "XFree"));
        x.default_root_window = reinterpret_cast<DefaultRootWindow>(SDL_LoadFunction(lib, "XDefaultRootWindow"));
      }
    }
    // All four calls or none: callers need not test single pointers.
    return x.intern_atom && x.get_window_property && x.free && x.default_root_window ? &x : nullptr;
  }
};

bool X11WindowManagerRuns(Display* display) {
  const Xlib* x = Xlib::Get();
  if (!x) return true;  // cannot tell: trust the full-screen request
  // True means only look the atom up, not create it. None then shows that no client has ever used
  // the name, so the property cannot be set either.
  Atom check = x->intern_atom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, left = 0;
  unsigned char* data = nullptr;
  int status = x->get_window_property(display, x->default_root_window(display), check, 0, 1, False, AnyPropertyType,
                                      &type, &format, &items, &left, &data);
  if (data) x->free(data);
  // Reading a property that does not exist also returns Success, but with type None, so the status
  // alone proves nothing.
  return status == Success && type != None && items > 0;
}

}  // namespace
#endif

bool WindowManagerRuns(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
  if (info.subsystem == SDL_SYSWM_X11) return X11WindowManagerRuns(info.info.x11.display);
#endif
  return true;
}

}  // namespace zn

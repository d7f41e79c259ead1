#pragma once
// Whether a window manager looks after the game's window. Full screen on a desktop is a request
// that the window manager carries out; on a display without one (a bare X server, a kiosk)
// nothing does, and SDL reports the screen's size for a window that kept its own.
struct SDL_Window;

namespace zn {

// X11: the root window names a window manager (_NET_SUPPORTING_WM_CHECK). Other systems (Wayland,
// which has a compositor by nature): true.
bool WindowManagerRuns(SDL_Window* window);

}  // namespace zn

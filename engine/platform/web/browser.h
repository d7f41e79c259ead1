#pragma once
// The browser as the game's platform: what the desktop's services become in a page.
//  - saves: the data folder lives in the browser's storage (IndexedDB), copied there after every
//    save of the settings store, one transaction a copy (a page closed half-way keeps the
//    previous saves whole);
//  - links open in a new tab (reachability, navigator.onLine, is network_browser.cpp's);
//  - focus is the page's visibility (besides the window focus SDL reports);
//  - the browser's back button is the back key: each scene the player goes forward to pushes a
//    history entry, so back walks the scenes as the game's back key does;
//  - the share sheet downloads the picture and puts the text on the clipboard.
// The page's half is browser_pre.js, packed into zandrimo.js.
#include <string>

namespace zn {

class Browser {
 public:
  // Installs the services above and the frame work that follows the scene for the history.
  static void Install();

  // Mounts the browser's storage at `folder` and reads what it holds. SavesReady() turns true
  // when that is done; without storage (a private window may refuse it) the game plays on in
  // memory after one error line. An empty folder: nothing kept, ready at once.
  static void OpenSaves(const std::string& folder);
  static bool SavesReady();

  // The page's loading screen gives way to the canvas.
  static void FirstFrameShown();
  // The game has quit: the page says goodbye (a page cannot close itself).
  static void ShowGoodbye();
};

}  // namespace zn

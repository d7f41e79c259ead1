#pragma once
// The browser as the game's platform: the page's canvas is the window (SDL draws into it and
// reads its events), and the desktop's services take their browser form:
//  - saves: the data folder lives in the browser's storage (IndexedDB), copied there after every
//    save of the settings store, one transaction a copy (a page closed half-way keeps the
//    previous saves whole);
//  - links open in a new tab (reachability, navigator.onLine, is network_browser.cpp's);
//  - the canvas's touches are fingers, as the window's are (SDL's port reads them; the page
//    neither scrolls nor zooms under them);
//  - focus is the page's visibility, besides the window focus SDL reports;
//  - the browser's back button is the back key: each scene the player goes forward to pushes a
//    history entry, so back walks the scenes as the game's back key does;
//  - the share sheet's pictures are downloaded and its text goes to the clipboard;
//  - the data comes in packages (packages.json lists them): the first before the game starts,
//    the others after its first frame; their files are pending until then (PendingFiles).
// The page's half is browser_pre.js, packed into zandrimo.js.
#include <string>

#include "engine/engine.h"
#include "engine/platform/sdl/window.h"

namespace zn {

class Browser : public Platform {
 public:
  // Opens the canvas as the window (logical_w/h > 0: that screen, scaled into it) and installs
  // the browser's services.
  bool Open(const std::string& title, int logical_w, int logical_h);

  // The canvas's events, then the scene the history follows.
  void PollEvents() override;
  void Render() override { window_.Render(); }
  void Present() override { window_.Present(); }
  SDL_Surface* Snapshot() override { return window_.Snapshot(); }
  void ResetRendering() override { window_.ResetRendering(); }
  size_t ReleaseIdlePictures() override { return window_.ReleaseIdlePictures(); }

  // Mounts the browser's storage at `folder` and reads what it holds. SavesReady() turns true
  // when that is done; without storage (a private window may refuse it) the game plays on in
  // memory after one error line. An empty folder: nothing kept, ready at once.
  static void OpenSaves(const std::string& folder);
  static bool SavesReady();
  // Another tab of this browser has the game open on the same saves (it holds their lock): this
  // one must play without saving, or the two would write over each other's coins.
  static bool SavesInUse();

  // Reads the packages' index the page wrote into the file system: every file listed there and
  // not yet written is pending until its package has come. False (and an error line) when the
  // index cannot be read.
  static bool ExpectPackages(const std::string& index_file);
  // The page has written the files of `package`.
  static void PackageArrived(const std::string& package);

  // The page's loading screen gives way to the canvas.
  static void FirstFrameShown();
  // The game has quit: the page says goodbye (a page cannot close itself).
  static void ShowGoodbye();

 private:
  Window window_;
  std::string scene_;  // the scene the history was last told about
};

}  // namespace zn

#include "engine/platform/web/browser.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/core/scene.h"
#include "engine/services/app_life.h"
#include "engine/services/application.h"
#include "engine/services/input.h"
#include "engine/services/network.h"
#include "engine/services/pending_files.h"
#include "engine/services/safe_file.h"
#include "engine/services/screen.h"
#include "engine/services/settings_store.h"
#include "engine/share/share_sheet.h"

// The page's half (browser_pre.js) answers these through Module.web.
EM_JS(void, js_install, (), { Module.web.install(); });
EM_JS(void, js_open_saves, (const char* folder), { Module.web.openSaves(UTF8ToString(folder)); });
EM_JS(void, js_flush_saves, (const char* file), { Module.web.flushSaves(UTF8ToString(file)); });
EM_JS(int, js_open_tab, (const char* address), { return Module.web.openTab(UTF8ToString(address)) ? 1 : 0; });
EM_JS(int, js_download, (const char* file), { return Module.web.download(UTF8ToString(file)) ? 1 : 0; });
EM_JS(void, js_copy_text, (const char* text), { Module.web.copyText(UTF8ToString(text)); });
EM_JS(void, js_enter_scene, (const char* name), { Module.web.enterScene(UTF8ToString(name)); });
EM_JS(void, js_first_frame, (), { Module.web.firstFrame(); });
EM_JS(void, js_goodbye, (), { Module.web.goodbye(); });
// The page measures the screen's safe area (env(safe-area-inset-*)) as the canvas's pixels the
// system keeps at each edge: globalThis.safeInsets = [top, right, bottom, left], or none.
EM_JS(int, js_safe_inset, (int edge), {
  const insets = globalThis.safeInsets;
  return insets && insets.length == 4 ? Math.max(0, Math.round(insets[edge]) | 0) : 0;
});

namespace zn {
namespace {

bool saves_ready = false;
bool saves_in_use = false;
bool framing = false;  // the game's frames have begun
// Each package's files still pending, by the package's name.
std::map<std::string, std::vector<std::string>> pending_packages;

bool Exists(const std::string& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0;
}

}  // namespace

bool Browser::Open(const std::string& title, int logical_w, int logical_h) {
  // The window comes first: if it fails, no service has been redirected to the page.
  if (!window_.Open(title, logical_w, logical_h)) return false;
  Application::SetPlatform(RuntimePlatform::WebGLPlayer);
  Application::SetOpener([](const std::string& address) {
    if (!js_open_tab(address.c_str())) Log::Error("OpenURL: the browser did not open a new tab for " + address);
  });
  ShareSheet::SetPictureDelivery([](const std::string& file) { return js_download(file.c_str()) != 0; });
  Application::SetClipboardWriter([](const std::string& text) { js_copy_text(text.c_str()); });
  js_install();
  return true;
}

void Browser::PollEvents() {
  framing = true;
  window_.PollEvents();
  Screen::SetSafeInsets({js_safe_inset(0), js_safe_inset(1), js_safe_inset(2), js_safe_inset(3)});
  Scene* scene = SceneManager::Active();
  if (!scene || scene->name() == scene_) return;
  scene_ = scene->name();
  js_enter_scene(scene_.c_str());
}

void Browser::OpenSaves(const std::string& folder) {
  // Set before the page is asked, so that an answer arriving during the call is not overwritten
  // with false.
  saves_ready = folder.empty();
  if (!folder.empty()) js_open_saves(folder.c_str());
}

bool Browser::SavesReady() { return saves_ready; }

bool Browser::ExpectPackages(const std::string& index_file) {
  FileRead read = ReadRegularFile(index_file, size_t(4) << 20);
  auto index = read.ok() ? nlohmann::json::parse(read.bytes, nullptr, false) : nlohmann::json();
  if (!index.is_object() || !index["packages"].is_array()) {
    Log::Error("Browser data: the index " + index_file + " could not be read" + (read.ok() ? "" : ": " + read.Reason()));
    return false;
  }
  const std::string root = index_file.substr(0, index_file.rfind('/') + 1);
  for (const auto& package : index["packages"]) {
    if (!package.is_object() || !package["name"].is_string() || !package["files"].is_array()) continue;
    std::vector<std::string>& files = pending_packages[package["name"].get<std::string>()];
    for (const auto& f : package["files"]) {
      if (!f.is_object() || !f["path"].is_string()) continue;
      std::string file = root + f["path"].get<std::string>();
      if (Exists(file)) continue;
      PendingFiles::Expect(file, f.value("width", 0), f.value("height", 0));
      files.push_back(file);
    }
  }
  return true;
}

void Browser::PackageArrived(const std::string& package) {
  auto it = pending_packages.find(package);
  if (it == pending_packages.end()) return;
  for (const std::string& file : it->second) PendingFiles::Arrived(file);
  Log::Info("Browser data: '" + package + "' is here (" + std::to_string(it->second.size()) + " files)");
  pending_packages.erase(it);
}
bool Browser::SavesInUse() { return saves_in_use; }

void Browser::FirstFrameShown() { js_first_frame(); }
void Browser::ShowGoodbye() { js_goodbye(); }

}  // namespace zn

// Called by the page.
extern "C" {

// The page's answer to OpenSaves. A null or empty error means the storage is open; only then are
// the copy hooks set, so after an error nothing is sent to storage.
EMSCRIPTEN_KEEPALIVE void zandrimo_web_saves_opened(const char* error, int in_use) {
  if (error && *error) {
    zn::Log::Error(std::string("Browser storage: ") + error + "; this visit's progress will not be kept");
  } else {
    // The path is read at each save, not captured here, so the copy follows the store's current
    // file.
    zn::SettingsStore::Process().SetOnSaved([] { js_flush_saves(zn::SettingsStore::Process().path().c_str()); });
    // The kept creatures are written beside the settings: the folder goes to IndexedDB after
    // each of those too (without the journal, which holds texts).
    zn::Application::SetOnDataChanged([] { js_flush_saves(""); });
  }
  zn::saves_in_use = in_use != 0;
  // Turns true after an error too, or a game waiting on SavesReady would wait forever. The in-use
  // flag is set first, so it is valid once this one is true.
  zn::saves_ready = true;
}

EMSCRIPTEN_KEEPALIVE void zandrimo_web_log(int error, const char* text) {
  if (error)
    zn::Log::Error(text);
  else
    zn::Log::Info(text);
}

EMSCRIPTEN_KEEPALIVE void zandrimo_web_arrived(const char* package) { zn::Browser::PackageArrived(package ? package : ""); }

EMSCRIPTEN_KEEPALIVE void zandrimo_web_back() { zn::Input::PressBack(); }
// A hidden page (another tab, the phone's home screen, the page going away) is the app in the
// background. A hidden page is given no animation frames, so the frame that loses the focus,
// saves and holds the sound is run here and now, a frame of no time.
EMSCRIPTEN_KEEPALIVE void zandrimo_web_visible(int visible) {
  zn::AppLife::Notify(visible ? zn::LifeEvent::EnterForeground : zn::LifeEvent::EnterBackground);
  // (Not once the game has quit: its frames have ended.)
  if (!visible && zn::framing && !zn::Application::QuitRequested() && !zn::AppLife::InBackground()) zn::Engine::Frame(0);
}

EMSCRIPTEN_KEEPALIVE void zandrimo_web_network_changed() { zn::Network::NotifyChanged(); }

}  // extern "C"

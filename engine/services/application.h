#pragma once
// The application as the platform sees it: which platform we run on, quitting, opening
// links, the persistent data folder and focus.
#include <functional>
#include <string>
#include <vector>

namespace zn {

enum class RuntimePlatform { LinuxPlayer, Android, WebGLPlayer, Headless };

class Application {
 public:
  static RuntimePlatform platform() { return platform_; }
  static void SetPlatform(RuntimePlatform p) { platform_ = p; }

  static void Quit() { quit_requested_ = true; }
  static bool QuitRequested() { return quit_requested_; }

  // Opens a link. Every request is recorded. With a real opener, "market://details?" links
  // become the store's web address and the opener gets http(s) addresses only (anything else
  // is refused with a log line). The desktop's opener is xdg-open, spawned directly, never
  // through a shell; a browser opens a new tab.
  static void OpenURL(const std::string& url);
  static const std::vector<std::string>& OpenedURLs() { return opened_urls_; }
  using Opener = std::function<void(const std::string& address)>;
  static void SetOpener(Opener opener) { opener_ = std::move(opener); }
  // The desktop's opener (true) or none (false: links are recorded only).
  static void SetRealOpener(bool real);
  // The web page that stands for "market://details?": a complete https prefix ending in '?'.
  static void SetStoreWebDetails(const std::string& prefix) { store_web_details_ = prefix; }
  static std::string DesktopAddressFor(const std::string& url);

  // The system clipboard, where the platform has one (the desktop window sets the writer).
  static void SetClipboardWriter(std::function<void(const std::string&)> writer) { clipboard_ = std::move(writer); }
  static void SetClipboardText(const std::string& text) {
    if (clipboard_) clipboard_(text);
  }

  static const std::string& persistentDataPath() { return data_path_; }
  static void SetPersistentDataPath(const std::string& path) { data_path_ = path; }
  // Whether this process may write the data folder: not while another game owns it (the
  // settings store then never saves, and nothing else is kept there either).
  static bool dataFolderOwned() { return data_owned_; }
  static void SetDataFolderOwned(bool owned) { data_owned_ = owned; }
  // Files of the data folder were written or removed beside the settings store's saves (the
  // store has its own SetOnSaved): a platform whose files live in memory (the browser) copies the
  // folder to its lasting storage here.
  static void SetOnDataChanged(std::function<void()> on_changed) { on_data_changed_ = std::move(on_changed); }
  static void DataChanged() {
    if (on_data_changed_) on_data_changed_();
  }

  static bool isFocused() { return focused_; }
  // Focus changes reach components early in the next frame.
  static void NotifyFocus(bool focused);
  static std::vector<bool> TakeFocusChanges();

  static void ResetForNewProcess();
  // Reaps the openers that have ended, so none stays a zombie (the frame calls it).
  static void ReapEndedOpeners();
  // Openers still running.
  static int RunningOpeners();

 private:
  static inline RuntimePlatform platform_ = RuntimePlatform::Headless;
  static inline bool quit_requested_ = false;
  static inline Opener opener_;
  static inline std::string store_web_details_;
  static inline std::vector<std::string> opened_urls_;
  static inline std::string data_path_;
  static inline bool data_owned_ = true;
  static inline std::function<void()> on_data_changed_;
  static inline std::function<void(const std::string&)> clipboard_;
  static inline bool focused_ = true;
  static inline std::vector<bool> focus_changes_;
};

// The user's home: $HOME when it is an absolute path, else the home in the password database;
// empty when there is none.
std::string HomeFolder();
// Default data folder: $XDG_DATA_HOME/<app>, else <home>/.local/share/<app>. Empty (and an error
// line) when there is no home at all: a shared fallback such as /tmp could be prepared by anyone.
std::string DefaultDataFolder(const std::string& app_name);
// mkdir -p; the last folder is made private (0700). False (and an error line) when it cannot be
// made.
bool MakeFolders(const std::string& path);
// Why `path` must not hold the player's data (not a folder, owned by another user, writable by
// others), or empty when it is fine.
std::string DataFolderProblem(const std::string& path);

// The data folder's lock: one process at a time writes a data folder. Released when destroyed.
class DataFolderLock {
 public:
  enum class Result { Taken, InUse, Unavailable };
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  // Takes the lock on `folder` without waiting. InUse: another process holds it. Unavailable:
  // the lock file could not be made or locked (logged); the caller decides.
  Result Take(const std::string& folder);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace zn

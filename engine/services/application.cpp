/*
 * Opens links, queues focus changes, and finds, creates, checks and locks the data folder. OpenURL
 * records each request, then rewrites and filters the address if an opener is set; Spawn keeps the
 * child's pid in a shared list until ReapEndedOpeners collects it. NotifyFocus fills a queue that
 * TakeFocusChanges empties. DataFolderLock puts its lock file inside the folder, so MakeFolders
 * has to come first when the folder is new.
 */
#include "engine/services/application.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace zn {
namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool SafeForOpener(const std::string& url) {
  if (!(StartsWith(url, "https://") || StartsWith(url, "http://"))) return false;
  // Read as unsigned, bytes from 0x80 up pass; as negative chars they would count as below 0x21.
  for (unsigned char ch : url)
    if (ch < 0x21 || ch == 0x7f) return false;  // no spaces or control characters
  return true;
}

// Openers still running. Each frame reaps those that ended, so none lingers as a zombie.
std::vector<pid_t>& Openers() {
  static std::vector<pid_t> pids;
  return pids;
}

}  // namespace

void Application::ReapEndedOpeners() {
  auto& pids = Openers();
  for (size_t i = 0; i < pids.size();) {
    // WNOHANG returns 0 for a child still running, which stays listed. ECHILD means there is no
    // such child left to wait for, so its pid is dropped too.
    pid_t r = waitpid(pids[i], nullptr, WNOHANG);
    if (r == pids[i] || (r < 0 && errno == ECHILD))
      pids.erase(pids.begin() + long(i));
    else
      ++i;
  }
}

namespace {

void Spawn(const std::string& url) {
  // argv is passed as is: the address can never become a second argument or a command.
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so rc and not errno goes to strerror.
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Error("OpenURL: could not start xdg-open: " + std::string(std::strerror(rc)));
    return;
  }
  Openers().push_back(pid);
}

}  // namespace

std::string Application::DesktopAddressFor(const std::string& url) {
  const std::string market = "market://details?";
  if (StartsWith(url, market.c_str())) {
    if (store_web_details_.empty()) return {};
    return store_web_details_ + url.substr(market.size());
  }
  return url;
}

// An empty Opener tests false, which makes OpenURL stop after recording.
void Application::SetRealOpener(bool real) { opener_ = real ? Opener(Spawn) : Opener(); }

void Application::OpenURL(const std::string& url) {
  // Recorded before any check, so refused links are in the list too.
  opened_urls_.push_back(url);
  Log::Info("OpenURL: " + url);
  if (!opener_) return;
  // The filter judges the rewritten address, the one that is really handed over.
  std::string address = DesktopAddressFor(url);
  if (!SafeForOpener(address)) {
    Log::Error("OpenURL: refusing to open '" + url + "' (only http and https links are opened)");
    return;
  }
  opener_(address);
}

void Application::NotifyFocus(bool focused) {
  // Repeats are dropped, so the queue holds real changes only: losing and regaining focus between
  // two drains gives false, true.
  if (focused == focused_) return;
  focused_ = focused;
  focus_changes_.push_back(focused);
}

std::vector<bool> Application::TakeFocusChanges() {
  std::vector<bool> out;
  out.swap(focus_changes_);
  return out;
}

// The platform, opener, data path and running openers' pids are kept.
void Application::ResetForNewProcess() {
  quit_requested_ = false;
  opened_urls_.clear();
  focused_ = true;
  focus_changes_.clear();
}

int Application::RunningOpeners() {
  ReapEndedOpeners();
  return int(Openers().size());
}

std::string HomeFolder() {
  if (const char* env = std::getenv("HOME"); env && *env == '/') return env;
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
  return {};
}

std::string DefaultDataFolder(const std::string& app_name) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/" + app_name;
  std::string home = HomeFolder();
  if (home.empty()) {
    Log::Error("No home folder (HOME is not set and the user has none): give the data folder with --data-dir");
    return {};
  }
  return home + "/.local/share/" + app_name;
}

std::string DataFolderProblem(const std::string& path) {
  struct stat st {};
  // stat follows links, so a link to a folder is judged by its target.
  if (::stat(path.c_str(), &st) != 0) return std::string("cannot be read: ") + std::strerror(errno);
  if (!S_ISDIR(st.st_mode)) return "is not a folder";
  if (st.st_uid != geteuid()) return "belongs to another user (uid " + std::to_string(st.st_uid) + ")";
  if (st.st_mode & S_IWOTH) return "can be written by every user";
  return {};
}

DataFolderLock::~DataFolderLock() { Release(); }

DataFolderLock::Result DataFolderLock::Take(const std::string& folder) {
  // An earlier lock is let go first, so after a failed Take nothing is held.
  Release();
  std::string file = folder + "/.lock";
  // O_CLOEXEC matters for the lock: flock belongs to the open file, so a spawned opener inheriting
  // the descriptor could keep the folder locked after the game ends.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error("Could not make the lock file '" + file + "': " + std::strerror(errno));
    return Result::Unavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close may change errno, so it is saved first.
    int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Result::InUse;
    Log::Error("Could not lock '" + file + "': " + std::strerror(err));
    return Result::Unavailable;
  }
  fd_ = fd;
  return Result::Taken;
}

void DataFolderLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the descriptor drops the lock
  // Makes a second Release, such as the destructor's, do nothing. The lock file itself stays on
  // disk.
  fd_ = -1;
}

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  std::string at;
  size_t pos = 0;
  while (pos != std::string::npos) {
    // Searching from pos + 1 skips a leading slash: "/a/b" gives "/a", then "/a/b" when no slash
    // is left.
    pos = path.find('/', pos + 1);
    at = path.substr(0, pos);
    if (at.empty()) continue;
    // The player's own folder is private; the ones above it are ordinary.
    mode_t mode = pos == std::string::npos ? 0700 : 0755;
    // A folder that already exists keeps its own mode.
    if (mkdir(at.c_str(), mode) != 0 && errno != EEXIST) {
      Log::Error("Could not create folder '" + at + "': " + std::strerror(errno));
      return false;
    }
  }
  return true;
}

}  // namespace zn

#include "engine/services/application.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

extern char** environ;

namespace zn {
namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool SafeForOpener(const std::string& url) {
  if (!(StartsWith(url, "https://") || StartsWith(url, "http://"))) return false;
  for (unsigned char ch : url)
    if (ch < 0x21 || ch == 0x7f) return false;  // no spaces or control characters
  return true;
}

void Spawn(const std::string& url) {
  // argv is passed as is: the address can never become a second argument or a command.
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::Error("OpenURL: could not start xdg-open: " + std::string(std::strerror(rc)));
    return;
  }
  // Reap it without blocking the frame when it has already ended.
  waitpid(pid, nullptr, WNOHANG);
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

void Application::SetRealOpener(bool real) { opener_ = real ? Opener(Spawn) : Opener(); }

void Application::OpenURL(const std::string& url) {
  opened_urls_.push_back(url);
  Log::Info("OpenURL: " + url);
  if (!opener_) return;
  std::string address = DesktopAddressFor(url);
  if (!SafeForOpener(address)) {
    Log::Error("OpenURL: refusing to open '" + url + "' (only http and https links are opened)");
    return;
  }
  opener_(address);
}

void Application::NotifyFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  focus_changes_.push_back(focused);
}

std::vector<bool> Application::TakeFocusChanges() {
  std::vector<bool> out;
  out.swap(focus_changes_);
  return out;
}

void Application::ResetForNewProcess() {
  quit_requested_ = false;
  opened_urls_.clear();
  focused_ = true;
  focus_changes_.clear();
}

std::string DefaultDataFolder(const std::string& app_name) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/" + app_name;
  const char* home = std::getenv("HOME");
  std::string base = (home && *home) ? std::string(home) : std::string("/tmp");
  return base + "/.local/share/" + app_name;
}

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  std::string at;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    at = path.substr(0, pos);
    if (at.empty()) continue;
    if (mkdir(at.c_str(), 0755) != 0 && errno != EEXIST) {
      Log::Error("Could not create folder '" + at + "': " + std::strerror(errno));
      return false;
    }
  }
  return true;
}

}  // namespace zn

#include "engine/services/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace zn {
namespace {

using nlohmann::json;

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += size_t(n);
  }
  return true;
}

std::string AsideName(const std::string& path) {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + ".damaged-" + stamp;
  std::string name = base;
  struct stat st {};
  for (int i = 1; ::stat(name.c_str(), &st) == 0; ++i) name = base + "-" + std::to_string(i);
  return name;
}

}  // namespace

SettingsStore& SettingsStore::Process() {
  static SettingsStore store;
  return store;
}

std::optional<SettingsStore::Contents> SettingsStore::Parse(std::string_view text, std::string* why) {
  auto fail = [&](const char* reason) -> std::optional<Contents> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (text.size() > kMaxFileBytes) return fail("file too large");
  // The parser rejects malformed UTF-8 inside strings.
  json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object()) return fail("not an object");
  Contents c;
  size_t entries = 0;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& section = it.key();
    if (section == "format") {
      if (!it->is_number_integer() || it->get<int64_t>() != 1) return fail("unknown format");
      continue;
    }
    if (section != "ints" && section != "texts") return fail("unknown section");
    if (!it->is_object()) return fail("section is not an object");
    for (auto e = it->begin(); e != it->end(); ++e) {
      if (++entries > kMaxEntries) return fail("too many entries");
      if (e.key().empty() || e.key().size() > kMaxKeyBytes) return fail("bad key");
      if (section == "ints") {
        if (!e->is_number_integer()) return fail("an integer entry is not an integer");
        int64_t v = e->get<int64_t>();
        if (e->is_number_unsigned() && e->get<uint64_t>() > uint64_t(INT32_MAX)) return fail("integer out of range");
        if (v < INT32_MIN || v > INT32_MAX) return fail("integer out of range");
        c.ints[e.key()] = int32_t(v);
      } else {
        if (!e->is_string()) return fail("a text entry is not a text");
        const auto& s = e->get_ref<const std::string&>();
        if (s.size() > kMaxTextBytes) return fail("text too long");
        c.texts[e.key()] = s;
      }
    }
  }
  return c;
}

std::string SettingsStore::Serialize(const Contents& c) {
  json doc = json::object();
  doc["format"] = 1;
  doc["ints"] = json::object();
  doc["texts"] = json::object();
  for (const auto& [k, v] : c.ints) doc["ints"][k] = v;
  for (const auto& [k, v] : c.texts) doc["texts"][k] = v;
  return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

void SettingsStore::Open(const std::string& path) {
  path_ = path;
  c_ = {};
  saved_json_ = ToJson();
  std::ifstream in(path, std::ios::binary);
  if (!in) return;  // no file yet: an empty store
  std::string text;
  char buf[8192];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, size_t(in.gcount()));
    if (text.size() > kMaxFileBytes) break;
  }
  std::string why;
  auto parsed = Parse(text, &why);
  if (!parsed) {
    std::string aside = AsideName(path);
    if (::rename(path.c_str(), aside.c_str()) == 0)
      Log::Error("Settings file '" + path + "' is damaged (" + why + "); moved it to '" + aside +
                 "' and started with empty settings");
    else
      Log::Error("Settings file '" + path + "' is damaged (" + why + ") and could not be moved aside: " +
                 std::strerror(errno) + "; starting with empty settings");
    return;
  }
  c_ = std::move(*parsed);
  saved_json_ = ToJson();
}

bool SettingsStore::HasKey(std::string_view key) const {
  return c_.ints.find(key) != c_.ints.end() || c_.texts.find(key) != c_.texts.end();
}

int32_t SettingsStore::GetInt(std::string_view key, int32_t fallback) const {
  auto it = c_.ints.find(key);
  return it == c_.ints.end() ? fallback : it->second;
}

std::string SettingsStore::GetString(std::string_view key, const std::string& fallback) const {
  auto it = c_.texts.find(key);
  return it == c_.texts.end() ? fallback : it->second;
}

void SettingsStore::SetInt(std::string_view key, int32_t value) {
  std::string k(key);
  c_.texts.erase(k);  // one value per key, as on the platform store
  c_.ints[k] = value;
}

void SettingsStore::SetString(std::string_view key, std::string value) {
  std::string k(key);
  c_.ints.erase(k);
  c_.texts[k] = std::move(value);
}

void SettingsStore::DeleteKey(std::string_view key) {
  std::string k(key);
  c_.ints.erase(k);
  c_.texts.erase(k);
}

void SettingsStore::DeleteAll() { c_ = {}; }

std::string SettingsStore::ToJson() const {
  json doc = json::object();
  for (const auto& [k, v] : c_.ints) doc[k] = v;
  for (const auto& [k, v] : c_.texts) doc[k] = v;
  return doc.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool SettingsStore::Save() {
  if (path_.empty()) {
    saved_json_ = ToJson();
    return true;  // an in-memory store (tests)
  }
  std::string data = Serialize(c_);
  std::string tmp = path_ + ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Settings could not be saved: cannot create '" + tmp + "': " + std::strerror(errno));
    return false;
  }
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  int err = errno;
  ::close(fd);
  if (!ok || ::rename(tmp.c_str(), path_.c_str()) != 0) {
    if (ok) err = errno;
    ::unlink(tmp.c_str());
    Log::Error("Settings could not be saved to '" + path_ + "': " + std::strerror(err));
    return false;
  }
  int dir = ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  saved_json_ = ToJson();
  if (on_saved_) on_saved_();
  return true;
}

}  // namespace zn

/*
 * Holds the settings in memory as two maps, integers and texts, and moves them to and from one
 * JSON file. Open reads the file and hands its bytes to Parse; the setters change memory only, and
 * Save sends the whole store through Serialize to an atomic write. saved_json_ keeps the contents
 * last read or saved, refuse_saves_ blocks writing, and trouble_ remembers why changes are not
 * reaching the disk. Inside a SaveGroup, Save merely sets a flag, and the end of the outermost
 * group does the write.
 */
#include "engine/services/settings_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/services/safe_file.h"

namespace zn {
namespace {

using nlohmann::json;

// Deals with the file and the log only: Open has already emptied the store, and saves are not
// refused here, so a later Save may write a new file at the old path.
void SetAside(const std::string& path, const std::string& why) {
  std::string failure;
  if (std::string aside = MoveAsideAsDamaged(path, &failure); !aside.empty())
    Log::Error("Settings file '" + path + "' is damaged (" + why + "); moved it to '" + aside +
               "' and started with empty settings");
  else
    Log::Error("Settings file '" + path + "' is damaged (" + why + ") and could not be moved aside: " + failure +
               "; starting with empty settings");
}

}  // namespace

SettingsStore& SettingsStore::Process() {
  static SettingsStore store;
  return store;
}

// Has two levels of strictness: a broken structure or an exceeded limit rejects the whole text,
// and Open then sets the file aside, while a value of the wrong type costs only its own entry.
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
      // Counts both sections together, dropped entries included: the 4096th passes, the 4097th
      // rejects the file.
      if (++entries > kMaxEntries) return fail("too many entries");
      if (e.key().empty() || e.key().size() > kMaxKeyBytes) return fail("bad key");
      // A value of the wrong type is dropped alone: the game uses its default, every other
      // value (the coins, the unlocks) stays.
      auto drop = [&](const char* reason) { c.dropped.push_back(e.key() + ": " + reason); };
      if (section == "ints") {
        if (!e->is_number_integer()) {
          drop("not an integer");
          continue;
        }
        int64_t v = e->get<int64_t>();
        // The unsigned test is needed because get<int64_t> wraps large values:
        // 18446744073709551615 would arrive as -1 and pass the range check on v alone.
        if ((e->is_number_unsigned() && e->get<uint64_t>() > uint64_t(INT32_MAX)) || v < INT32_MIN || v > INT32_MAX) {
          drop("out of range");
          continue;
        }
        c.ints[e.key()] = int32_t(v);
      } else {
        if (!e->is_string()) {
          drop("not a text");
          continue;
        }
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
  // The default handler throws on a text that is not valid UTF-8; replace writes U+FFFD there, so
  // one bad byte does not stop the save.
  return doc.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

// Call it outside any SaveGroup, since the group depth restarts at 0 here. The on_saved_ callback
// and refused_for_good_ carry over from the previous path.
void SettingsStore::Open(const std::string& path) {
  path_ = path;
  c_ = {};
  saved_json_ = ToJson();
  trouble_ = refused_for_good_;  // told again: to the game this is a new start
  trouble_announced_ = false;
  refuse_saves_ = refused_for_good_ != SaveTrouble::None;
  writes_ = 0;
  group_depth_ = 0;
  group_save_wanted_ = false;
  FileRead file = ReadRegularFile(path, kMaxFileBytes);
  switch (file.status) {
    case FileRead::Status::Missing: return;  // no file yet: an empty store
    case FileRead::Status::Failed:
      // It may hold every coin and unlock: never save over what we could not read.
      refuse_saves_ = true;
      SetTrouble(SaveTrouble::Unreadable);
      Log::Error("Settings file '" + path + "' could not be read (" + file.Reason() +
                 "); it is kept as it is and nothing is saved in this run");
      return;
    case FileRead::Status::NotRegular: SetAside(path, "not a regular file"); return;
    case FileRead::Status::TooLarge: SetAside(path, "file too large"); return;
    case FileRead::Status::Ok: break;
  }
  std::string why;
  auto parsed = Parse(file.bytes, &why);
  if (!parsed) {
    SetAside(path, why);
    return;
  }
  c_ = std::move(*parsed);
  // Dropped entries are not part of this text, so they do not count as unsaved changes; they stay
  // in the file until a successful save rewrites it without them.
  saved_json_ = ToJson();
  if (!c_.dropped.empty()) {
    std::string which;
    for (const std::string& d : c_.dropped) which += (which.empty() ? "" : ", ") + d;
    Log::Error("Settings file '" + path + "': " + std::to_string(c_.dropped.size()) +
               " value(s) of the wrong type dropped (" + which + "); their defaults are used, every other value is kept");
    c_.dropped.clear();
  }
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
  if (group_depth_ > 0) {
    // The true returned here means only that a write is due; its outcome shows later in trouble().
    group_save_wanted_ = true;
    return true;
  }
  return Write();
}

bool SettingsStore::Write() {
  if (path_.empty()) {
    saved_json_ = ToJson();
    return true;  // an in-memory store (tests)
  }
  if (refuse_saves_) return false;  // said once, when the store learnt it may not write
  std::string why;
  if (!WriteFileAtomically(path_, Serialize(c_), &why, {.durable = true, .mode = 0600})) {
    Log::Error("Settings could not be saved: " + why);
    SetTrouble(SaveTrouble::WriteFailed);
    return false;
  }
  ++writes_;
  // The baseline moves only after a successful write, so after a failed one the changes still
  // count as unsaved.
  saved_json_ = ToJson();
  SetTrouble(SaveTrouble::None);
  if (on_saved_) on_saved_();
  return true;
}

// Open does not reset refused_for_good_ but derives refuse_saves_ from it again, which is how the
// refusal outlasts a change of path.
void SettingsStore::RefuseSaves(SaveTrouble why) {
  refused_for_good_ = why;
  refuse_saves_ = why != SaveTrouble::None;
  SetTrouble(why);
}

// Another failure leaves the announced flag alone: fail, told, fail stays quiet, while fail, told,
// success, fail is reported again.
void SettingsStore::SetTrouble(SaveTrouble t) {
  if (t == SaveTrouble::None) trouble_announced_ = false;  // a later failure is news again
  trouble_ = t;
}

SaveTrouble SettingsStore::TakeUnannouncedTrouble() {
  if (trouble_ == SaveTrouble::None || trouble_announced_) return SaveTrouble::None;
  trouble_announced_ = true;
  return trouble_;
}

SaveGroup::SaveGroup(SettingsStore& store) : store_(store) { ++store_.group_depth_; }

// With two nested groups the inner end takes the depth from 2 to 1 and returns with the flag still
// set; the outer end reaches 0 and writes. If Save was not called in the group, nothing is
// written.
SaveGroup::~SaveGroup() {
  if (--store_.group_depth_ > 0 || !store_.group_save_wanted_) return;
  store_.group_save_wanted_ = false;
  store_.Write();
}

}  // namespace zn

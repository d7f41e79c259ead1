#include "game/gallery/CreatureGallery.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/services/application.h"
#include "engine/services/safe_file.h"
#include "game/gallery/CreatureNames.h"

namespace game {

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxFolderEntries = 100000;
// Shared by NewId, which builds names with it, and Open, which deletes a stray thumbnail only if
// its name starts so.
constexpr const char* kIdPrefix = "creature-";

CreatureGallery& ProcessGallery() {
  static CreatureGallery gallery;
  return gallery;
}
// Kept apart from the gallery so that an opened but empty gallery is not read again on each call.
bool& ProcessOpen() {
  static bool open = false;
  return open;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Another game owns the data folder: this one keeps nothing there (logged).
bool MayWrite(const std::string& what) {
  if (zn::Application::dataFolderOwned()) return true;
  zn::Log::Error("Gallery: not " + what + ": another game owns the data folder");
  return false;
}

// Absolute tolerance: 1.00005 matches 1, 1.001 does not.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-4f; }
bool SamePlace(zn::Vec3 a, zn::Vec3 b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }

// Compares only parts, colours and face placement. Name, order, background and dance are ignored,
// so the same figure with another dance counts as the same look. Face part i belongs to part type
// i + 1, hence the shifted index.
bool SameLook(const Creature& a, const Creature& b) {
  if (a.parts != b.parts || a.colours != b.colours) return false;
  for (size_t i = 0; i < 3; ++i) {
    const auto &f = a.face[i], &g = b.face[i];
    // A face part not chosen has no placement that matters.
    if (a.parts[i + 1] == -1) continue;
    if (!SamePlace(f.place, g.place) || !Near(f.scale, g.scale) || f.mirror != g.mirror || !Near(f.turn, g.turn))
      return false;
  }
  return true;
}

}  // namespace

// Also reopens when the data path has changed since the last call, which replaces the list and
// makes pointers from Find stale.
CreatureGallery& CreatureGallery::Process() {
  std::string folder = zn::Application::persistentDataPath() + "/creatures";
  if (!ProcessOpen() || ProcessGallery().folder() != folder) {
    ProcessGallery().Open(folder);
    ProcessOpen() = true;
  }
  return ProcessGallery();
}

// Drops only the memory; files stay, and the next Process call reads them again.
void CreatureGallery::ForgetProcess() {
  ProcessOpen() = false;
  ProcessGallery() = CreatureGallery();
}

// The folder must be a folder of its own: a link (to another folder, to /etc) or anything else
// in its place is damaged, moved aside like a damaged settings file, and never read, written or
// emptied through. False when the gallery may not use the name.
bool CreatureGallery::FolderUsable() const {
  struct stat st {};
  if (::lstat(folder_.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;  // nothing kept yet
    zn::Log::Error("Gallery: cannot use '" + folder_ + "': " + std::strerror(errno));
    return false;
  }
  if (S_ISDIR(st.st_mode)) return true;
  const char* what = S_ISLNK(st.st_mode) ? "a link" : "not a folder";
  if (!zn::Application::dataFolderOwned()) {
    zn::Log::Error("Gallery: '" + folder_ + "' is " + what + "; it is left alone and nothing is kept");
    return false;
  }
  std::string why;
  std::string aside = zn::MoveAsideAsDamaged(folder_, &why);
  if (aside.empty()) {
    zn::Log::Error("Gallery: '" + folder_ + "' is " + what + " and could not be moved aside (" + why +
                   "); nothing is read or kept there");
    return false;
  }
  zn::Log::Error("Gallery: '" + folder_ + "' is " + what + "; moved it to '" + aside + "' and started an empty gallery");
  return true;
}

namespace {

// The place a creature file's name gives ("creature-41.json": 41; "creature-41-2.json": 41),
// or -1 for another name: files are kept under their place when made, so the highest numbers
// are the newest.
int64_t PlaceInName(const std::string& name) {
  if (name.rfind(kIdPrefix, 0) != 0) return -1;
  size_t at = std::char_traits<char>::length(kIdPrefix), end = at;
  while (end < name.size() && end - at < 18 && name[end] >= '0' && name[end] <= '9') ++end;
  if (end == at) return -1;
  return std::stoll(name.substr(at, end - at));
}

}  // namespace

void CreatureGallery::Open(const std::string& folder) {
  folder_ = folder;
  creatures_.clear();
  if (!FolderUsable()) {
    folder_usable_ = false;
    return;
  }
  folder_usable_ = true;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(folder, ec))) return;  // nothing kept yet
  fs::directory_iterator it(folder, fs::directory_options::none, ec);
  if (ec) {
    zn::Log::Error("Gallery: cannot read '" + folder + "': " + ec.message());
    return;
  }
  // The names first (cheap, however many), then the creature files newest first, read only
  // until the gallery is full.
  struct Candidate {
    int64_t place;
    std::string name;
  };
  std::vector<Candidate> candidates;
  size_t seen = 0;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::directory_entry& entry = *it;
    if (++seen > kMaxFolderEntries) {
      zn::Log::Error("Gallery: '" + folder + "' holds more than " + std::to_string(kMaxFolderEntries) +
                     " files; the rest are not looked at");
      break;
    }
    const std::string name = entry.path().filename().string();
    // A save under way, or one a crash cut short (the start of the game clears those).
    if (zn::IsWriteTemporary(name)) continue;
    if (EndsWith(name, ".png")) {
      // A crash between a thumbnail and its record, or during a let-go, leaves the thumbnail
      // alone: nothing shows it, so it goes.
      std::string stem = name.substr(0, name.size() - 4);
      if (stem.rfind(kIdPrefix, 0) == 0 && !fs::exists(fs::symlink_status(folder + "/" + stem + ".json", ec)) &&
          entry.is_regular_file(ec) && !entry.is_symlink(ec) && zn::Application::dataFolderOwned() &&
          fs::remove(entry.path(), ec))
        zn::Log::Info("Gallery: removed '" + zn::Log::Value(name) + "': a thumbnail without its creature");
      continue;
    }
    if (!EndsWith(name, ".json") || name.size() == 5) {
      zn::Log::Info("Gallery: skipped '" + zn::Log::Value(name) + "': not a creature file");
      continue;
    }
    candidates.push_back({PlaceInName(name), name});
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    return a.place != b.place ? a.place > b.place : a.name > b.name;
  });
  size_t next = 0;
  for (; next < candidates.size() && count() < kMaxCreatures; ++next) ReadCreature(candidates[next].name);
  if (next < candidates.size())
    zn::Log::Info("Gallery: the newest " + std::to_string(kMaxCreatures) + " creatures are shown; " +
                  std::to_string(candidates.size() - next) + " older creature files are left alone, unread");
  Sort();
}

void CreatureGallery::ReadCreature(const std::string& name) {
  const std::string path = folder_ + "/" + name;
  const std::string shown = zn::Log::Value(name);
  std::string why;
  // Never through a link planted in the folder.
  zn::FileRead file = zn::ReadRegularFileNoFollow(path, kMaxFileBytes);
  if (!file.ok()) why = file.Reason();
  std::string fixes;
  bool foreign = false;
  std::optional<Creature> c = file.ok() ? Creature::FromJson(file.bytes, &why, &fixes, &foreign) : std::nullopt;
  if (!c) {
    // A damaged creature is worth an error; another program's file is only noted.
    if (foreign)
      zn::Log::Info("Gallery: skipped '" + shown + "': " + why);
    else
      zn::Log::Error("Gallery: skipped '" + shown + "': " + why);
    return;
  }
  c->id = name.substr(0, name.size() - 5);
  if (!fixes.empty()) zn::Log::Info("Gallery: '" + shown + "' read with changes: " + fixes);
  if (c->name.empty()) {
    // The new name is kept, so the creature is called the same at the next start.
    c->name = CreatureNames::Make();
    std::string failed;
    if (zn::Application::dataFolderOwned() && !zn::WriteFileAtomically(path, c->ToJson(), &failed))
      zn::Log::Error("Gallery: the new name of '" + shown + "' could not be kept: " + failed);
  }
  creatures_.push_back(std::move(*c));
}

// Equal orders fall back to the id compared as text, descending, so "creature-5-2" comes before
// "creature-5" and the result is the same on each start.
void CreatureGallery::Sort() {
  std::sort(creatures_.begin(), creatures_.end(), [](const Creature& a, const Creature& b) {
    return a.order != b.order ? a.order > b.order : a.id > b.id;
  });
}

// The pointer leads into the list: Add, Remove or Open can make it stale, so copy what must
// outlast them.
const Creature* CreatureGallery::Find(const std::string& id) const {
  for (const Creature& c : creatures_)
    if (c.id == id) return &c;
  return nullptr;
}

const Creature* CreatureGallery::FindSameLook(const Creature& c) const {
  for (const Creature& k : creatures_)
    if (SameLook(k, c)) return &k;
  return nullptr;
}

std::string CreatureGallery::JsonPath(const std::string& id) const { return folder_ + "/" + id + ".json"; }
std::string CreatureGallery::ThumbnailPath(const std::string& id) const { return folder_ + "/" + id + ".png"; }

// If either file of "creature-7" exists, "creature-7-2" is tried next, then "creature-7-3". Links
// count as taken even when their target is gone.
std::string CreatureGallery::NewId(int64_t order) const {
  std::error_code ec;
  std::string base = kIdPrefix + std::to_string(order);
  std::string id = base;
  // Never over a file already there, ours or not.
  for (int k = 2; fs::exists(fs::symlink_status(JsonPath(id), ec)) || fs::exists(fs::symlink_status(ThumbnailPath(id), ec)); ++k)
    id = base + "-" + std::to_string(k);
  return id;
}

bool CreatureGallery::Write(const Creature& c, const std::string& thumbnail_png) {
  if (!MayWrite("keeping " + c.name)) return false;
  if (!folder_usable_ || !FolderUsable()) {
    zn::Log::Error("Gallery: could not keep " + c.name + ": '" + folder_ + "' is not a folder of its own");
    return false;
  }
  std::error_code ec;
  fs::create_directories(folder_, ec);
  std::string why;
  // The thumbnail first: the record is what makes a creature, so it is written last.
  if (!thumbnail_png.empty() && !zn::WriteFileAtomically(ThumbnailPath(c.id), thumbnail_png, &why)) {
    zn::Log::Error("Gallery: could not keep " + c.name + ": " + why);
    return false;
  }
  if (!zn::WriteFileAtomically(JsonPath(c.id), c.ToJson(), &why)) {
    zn::Log::Error("Gallery: could not keep " + c.name + ": " + why);
    return false;
  }
  return true;
}

std::optional<Creature> CreatureGallery::Add(Creature c, const std::string& thumbnail_png) {
  if (Full()) {
    zn::Log::Info("Gallery: full (" + std::to_string(kMaxCreatures) + " creatures); nothing kept");
    return std::nullopt;
  }
  int64_t order = NextOrder();
  if (order > Creature::kMaxOrder - kMaxCreatures) order = Renumber();
  c.order = order;
  c.id = NewId(order);
  c.name = CreatureNames::Make();
  if (!Write(c, thumbnail_png)) {
    std::error_code ec;
    fs::remove(ThumbnailPath(c.id), ec);
    return std::nullopt;
  }
  zn::Log::Info("Gallery: kept " + c.name + " as '" + c.id + "'");
  zn::Application::DataChanged();
  creatures_.insert(creatures_.begin(), c);
  return c;
}

int64_t CreatureGallery::NextOrder() const {
  int64_t order = 0;
  for (const Creature& k : creatures_) order = std::max(order, k.order + 1);
  return order;
}

// The places come near the highest a file may hold (a file brought from elsewhere, years of
// play): the kept creatures get the places 0, 1, 2... in the same order, so the next one is
// still the newest after a restart. The next free place.
int64_t CreatureGallery::Renumber() {
  zn::Log::Info("Gallery: the places in the gallery come near their limit; numbering them again");
  std::vector<Creature*> oldest_first;
  for (Creature& k : creatures_) oldest_first.push_back(&k);
  std::reverse(oldest_first.begin(), oldest_first.end());  // creatures_ is newest first
  int64_t place = 0;
  for (Creature* k : oldest_first) {
    Creature renumbered = *k;
    renumbered.order = place;
    if (Write(renumbered, {}))
      *k = renumbered;
    else
      zn::Log::Error("Gallery: " + k->name + " keeps its old place");
    ++place;
  }
  Sort();
  return std::max(place, NextOrder());
}

// The entry is replaced where it stands and not sorted again, so c must carry the order it already
// had.
bool CreatureGallery::Update(const Creature& c, const std::string& thumbnail_png) {
  auto it = std::find_if(creatures_.begin(), creatures_.end(), [&](const Creature& k) { return k.id == c.id; });
  if (it == creatures_.end() || !Write(c, thumbnail_png)) return false;
  *it = c;
  zn::Log::Info("Gallery: kept " + c.name + " again");
  zn::Application::DataChanged();
  return true;
}

std::optional<std::string> CreatureGallery::Rename(const std::string& id) {
  auto it = std::find_if(creatures_.begin(), creatures_.end(), [&](const Creature& k) { return k.id == id; });
  if (it == creatures_.end()) return std::nullopt;
  if (!MayWrite("renaming " + it->name)) return std::nullopt;
  if (!folder_usable_ || !FolderUsable()) return std::nullopt;
  Creature renamed = *it;
  renamed.name = CreatureNames::Make(it->name);
  std::string why;
  if (!zn::WriteFileAtomically(JsonPath(id), renamed.ToJson(), &why)) {
    zn::Log::Error("Gallery: could not rename " + it->name + ": " + why);
    return std::nullopt;
  }
  zn::Log::Info("Gallery: " + it->name + " is now " + renamed.name);
  zn::Application::DataChanged();
  *it = renamed;
  return renamed.name;
}

bool CreatureGallery::Remove(const std::string& id) {
  auto it = std::find_if(creatures_.begin(), creatures_.end(), [&](const Creature& k) { return k.id == id; });
  if (it == creatures_.end() || !MayWrite("letting " + it->name + " go")) return false;
  if (!folder_usable_ || !FolderUsable()) {
    zn::Log::Error("Gallery: could not let " + it->name + " go: '" + folder_ + "' is not a folder of its own");
    return false;
  }
  std::error_code ec;
  if (!fs::remove(JsonPath(id), ec) && ec) {
    zn::Log::Error("Gallery: could not let " + it->name + " go: " + ec.message());
    return false;
  }
  fs::remove(ThumbnailPath(id), ec);
  if (ec) zn::Log::Error("Gallery: the thumbnail of " + it->name + " stays behind: " + ec.message());
  zn::Log::Info("Gallery: let " + it->name + " go");
  creatures_.erase(it);
  zn::Application::DataChanged();
  return true;
}

}  // namespace game

/*
 * Keeps the creatures in a folder, one JSON record and an optional PNG thumbnail each, mirrored by
 * a list in memory sorted newest first. Process opens the shared gallery on first use; Open
 * rebuilds the list from disk, passing each record through Creature::FromJson. Add, Update, Rename
 * and Remove change the disk first and the list only once that succeeds, then call DataChanged.
 * They refuse to work while another game owns the data folder. A creature exists when its record
 * does, which sets the order in which files are written and removed.
 */
#include "game/gallery/CreatureGallery.h"

#include <algorithm>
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

// Counts every entry met, skipped ones too, which bounds the work of opening a crowded folder.
constexpr size_t kMaxFolderEntries = 2000;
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

void CreatureGallery::Open(const std::string& folder) {
  folder_ = folder;
  creatures_.clear();
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and ends in the
  // logged error below instead of passing for an empty gallery.
  if (!fs::exists(fs::symlink_status(folder, ec))) return;  // nothing kept yet
  fs::directory_iterator it(folder, ec);
  if (ec) {
    zn::Log::Error("Gallery: cannot read '" + folder + "': " + ec.message());
    return;
  }
  size_t seen = 0;
  for (const fs::directory_entry& entry : it) {
    if (++seen > kMaxFolderEntries) {
      zn::Log::Error("Gallery: '" + folder + "' holds too many files; the rest are not read");
      break;
    }
    const std::string name = entry.path().filename().string();
    const std::string path = entry.path().string();
    // A save under way, or one a crash cut short (the start of the game clears those).
    if (zn::IsWriteTemporary(name)) continue;
    if (EndsWith(name, ".png")) {
      // A crash between a thumbnail and its record, or during a let-go, leaves the thumbnail
      // alone: nothing shows it, so it goes.
      std::string stem = name.substr(0, name.size() - 4);
      // Tests run left to right and the removal comes last, so a file goes only if it has our
      // prefix, has no record, is a regular file and the folder is ours.
      if (stem.rfind(kIdPrefix, 0) == 0 && !fs::exists(fs::symlink_status(folder + "/" + stem + ".json", ec)) &&
          entry.is_regular_file(ec) && zn::Application::dataFolderOwned() && fs::remove(entry.path(), ec))
        zn::Log::Info("Gallery: removed '" + name + "': a thumbnail without its creature");
      continue;
    }
    // A file called just ".json" would give an empty id.
    if (!EndsWith(name, ".json") || name.size() == 5) {
      zn::Log::Info("Gallery: skipped '" + name + "': not a creature file");
      continue;
    }
    std::string why;
    zn::FileRead file = zn::ReadRegularFile(path, kMaxFileBytes);
    if (!file.ok()) why = file.Reason();
    std::string fixes;
    bool foreign = false;
    // When the read failed, FromJson is not called, so the read's own reason stays in why and
    // foreign stays false, making it an error.
    std::optional<Creature> c = file.ok() ? Creature::FromJson(file.bytes, &why, &fixes, &foreign) : std::nullopt;
    if (!c) {
      // A damaged creature is worth an error; another program's file is only noted.
      if (foreign)
        zn::Log::Info("Gallery: skipped '" + name + "': " + why);
      else
        zn::Log::Error("Gallery: skipped '" + name + "': " + why);
      continue;
    }
    c->id = name.substr(0, name.size() - 5);
    if (!fixes.empty()) zn::Log::Info("Gallery: '" + name + "' read with changes: " + fixes);
    // This name lives in memory only until Update or Rename writes the record; before that,
    // reopening makes a name afresh.
    if (c->name.empty()) c->name = CreatureNames::Make();
    creatures_.push_back(std::move(*c));
  }
  Sort();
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

// An empty thumbnail is skipped, leaving any picture already stored for this id in place.
bool CreatureGallery::Write(const Creature& c, const std::string& thumbnail_png) {
  if (!MayWrite("keeping " + c.name)) return false;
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

// The given order, id and name are overwritten, so the caller must use the returned copy to learn
// them.
std::optional<Creature> CreatureGallery::Add(Creature c, const std::string& thumbnail_png) {
  if (Full()) {
    zn::Log::Info("Gallery: full (" + std::to_string(kMaxCreatures) + " creatures); nothing kept");
    return std::nullopt;
  }
  // One above the highest order, not the count, since removals leave holes: orders 7 and 3 give 8.
  // An empty gallery starts at 0.
  int64_t order = 0;
  for (const Creature& k : creatures_) order = std::max(order, k.order + 1);
  c.order = order;
  c.id = NewId(order);
  c.name = CreatureNames::Make();
  if (!Write(c, thumbnail_png)) {
    std::error_code ec;
    // Clears a thumbnail whose record failed. NewId found no file under this name, so no older
    // creature's picture is lost.
    fs::remove(ThumbnailPath(c.id), ec);
    return std::nullopt;
  }
  zn::Log::Info("Gallery: kept " + c.name + " as '" + c.id + "'");
  zn::Application::DataChanged();
  // The new order is the highest, so inserting at the front keeps the list sorted without calling
  // Sort.
  creatures_.insert(creatures_.begin(), c);
  return c;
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
  // Changes a copy, so a failed write leaves the listed creature with its old name, matching the
  // disk.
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

// The record goes before the thumbnail: if the work stops between them, only a stray thumbnail
// remains, which Open clears away.
bool CreatureGallery::Remove(const std::string& id) {
  auto it = std::find_if(creatures_.begin(), creatures_.end(), [&](const Creature& k) { return k.id == id; });
  if (it == creatures_.end() || !MayWrite("letting " + it->name + " go")) return false;
  std::error_code ec;
  // remove returns false without an error when the file is already gone; that counts as success
  // and the entry still leaves the list.
  if (!fs::remove(JsonPath(id), ec) && ec) {
    zn::Log::Error("Gallery: could not let " + it->name + " go: " + ec.message());
    return false;
  }
  fs::remove(ThumbnailPath(id), ec);
  if (ec) zn::Log::Error("Gallery: the thumbnail of " + it->name + " stays behind: " + ec.message());
  zn::Log::Info("Gallery: let " + it->name + " go");
  // Erased only after the last log line, which still reads the name through the iterator.
  creatures_.erase(it);
  zn::Application::DataChanged();
  return true;
}

}  // namespace game

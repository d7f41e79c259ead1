/*
 * Turns relative resource names into files below a root directory and loads them as textures,
 * sprites or JSON. Textures go through one cache shared by the whole process, which holds the
 * recent ones and finds the others while someone else keeps them alive. Sprites are built anew on
 * each call around the shared texture, and JSON is read from disk each time. Nothing locks the
 * cache, so calls that touch it must not overlap.
 */
#include "engine/resources/resources.h"

#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <map>

#include "engine/core/log.h"
#include "engine/services/pending_files.h"
#include "engine/services/safe_file.h"

namespace zn {
namespace {

// Clips, controllers and dances are small; anything past this is not one of ours.
constexpr size_t kMaxJsonBytes = 16u << 20;

// Every texture alive is found again by its path. The most recently loaded ones are also held,
// so a screen left and come back to finds its pictures measured; a picture's pixels live with the
// renderer that draws it, so holding a texture costs little unless someone decoded its pixels:
// those count against a budget.
struct TextureCache {
  std::map<std::string, std::weak_ptr<Texture>, std::less<>> by_path;
  std::deque<std::shared_ptr<Texture>> recent;  // the most recently loaded first
};

constexpr size_t kRecentTextures = 512;
// Decoded pixels take four bytes each, so one picture of 2048 x 2048 fills this exactly and still
// fits.
constexpr size_t kRecentDecodedBytes = size_t(16) << 20;

TextureCache& Cache() {
  static TextureCache cache;
  return cache;
}

size_t DecodedBytes(const Texture& t) { return t.decoded() ? size_t(t.width()) * size_t(t.height()) * 4 : 0; }

// Moves the texture to the front, then trims from the back. Pixels decoded later are counted only
// when a call next changes the order.
void Remember(const std::shared_ptr<Texture>& texture) {
  auto& recent = Cache().recent;
  auto it = std::find(recent.begin(), recent.end(), texture);
  // The second test matters for an empty deque, where begin equals end: without it the first
  // texture would never be stored.
  if (it == recent.begin() && it != recent.end()) return;
  if (it != recent.end()) recent.erase(it);
  recent.push_front(texture);
  size_t bytes = 0, kept = 0;
  // Totals run from the newest back, and the first texture over a limit goes with all behind it:
  // after 10 MiB decoded, one of 8 MiB is dropped. Dropped textures are still found by path while
  // held elsewhere.
  auto keep = std::find_if(recent.begin(), recent.end(), [&](const std::shared_ptr<Texture>& t) {
    bytes += DecodedBytes(*t);
    return ++kept > kRecentTextures || bytes > kRecentDecodedBytes;
  });
  recent.erase(keep, recent.end());
}

bool IsFile(const std::string& f) {
  struct stat st {};
  return ::stat(f.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDir(const std::string& f) {
  struct stat st {};
  return ::stat(f.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Resource paths are plain relative names: no parent steps, no absolute paths.
bool SafePath(std::string_view p) {
  if (p.empty() || p.front() == '/') return false;
  size_t start = 0;
  // Equality lets a trailing slash be seen: for "ui/" the last part starts at 3, the size, and is
  // refused as empty.
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    std::string_view part = p.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part == ".." || part.empty()) return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

}  // namespace

std::string Resources::FindRootFor(const std::string& exe_path, const std::string& app_name) {
  std::string dir = exe_path;
  size_t slash = dir.rfind('/');
  dir = slash == std::string::npos ? "." : dir.substr(0, slash);
  for (const std::string& candidate : {dir + "/../share/" + app_name + "/resources", dir + "/resources"})
    if (IsDir(candidate)) return candidate;
  return dir + "/../share/" + app_name + "/resources";
}

// An empty result means a refused name or no such file; a file still pending counts as present.
std::string Resources::FileFor(std::string_view path, std::string_view extension) {
  if (!SafePath(path)) return {};
  std::string f = root_ + "/" + std::string(path) + std::string(extension);
  return IsFile(f) || PendingFiles::Coming(f) ? f : std::string();
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
  auto& cache = Cache().by_path;
  if (auto it = cache.find(path); it != cache.end()) {
    if (auto tex = it->second.lock()) {
      Remember(tex);
      return tex;
    }
    // The dead entry must go first, since emplace leaves an existing key untouched and the new
    // texture would never be found.
    cache.erase(it);
  }
  std::string file = FileFor(path, ".png");
  if (file.empty()) {
    Log::Error("Resource '" + std::string(path) + "' not found");
    return nullptr;
  }
  auto tex = Texture::FromPngLazy(file, std::string(path));
  if (!tex) return nullptr;  // the picture said why
  cache.emplace(std::string(path), tex);
  Remember(tex);
  return tex;
}

std::shared_ptr<Sprite> Resources::LoadSprite(std::string_view path) {
  auto sprite = Sprite::Whole(LoadTexture(path));
  if (!sprite) return nullptr;
  sprite->name = std::string(path);
  // The border is optional: unless there are exactly four entries it stays zero, and an entry that
  // is no number leaves its own side at zero.
  if (!FileFor(path, ".json").empty()) {
    nlohmann::json meta = LoadJson(path, false);
    if (meta.is_object() && meta.contains("border") && meta["border"].is_array() && meta["border"].size() == 4) {
      for (int i = 0; i < 4; ++i)
        if (meta["border"][size_t(i)].is_number()) sprite->border[i] = meta["border"][size_t(i)].get<float>();
    }
  }
  return sprite;
}

nlohmann::json Resources::LoadJson(std::string_view path, bool log_missing) {
  std::string file = FileFor(path, ".json");
  if (file.empty()) {
    if (log_missing) Log::Error("Resource '" + std::string(path) + "' not found");
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  FileRead read = ReadRegularFile(file, kMaxJsonBytes);
  if (!read.ok()) {
    Log::Error("Resource '" + std::string(path) + "' could not be read: " + read.Reason());
    return nlohmann::json(nlohmann::json::value_t::discarded);
  }
  // With exceptions off, bad JSON comes back as a discarded value, the same result as a missing or
  // unreadable file.
  auto doc = nlohmann::json::parse(read.bytes, nullptr, false);
  if (doc.is_discarded()) Log::Error("Resource '" + std::string(path) + "' is not valid JSON");
  return doc;
}

// Holders keep their texture, but the next load of its path makes a new one.
void Resources::UnloadAsset(const std::shared_ptr<Texture>& texture) {
  if (!texture) return;
  auto& c = Cache();
  std::erase(c.recent, texture);
  std::erase_if(c.by_path, [&](const auto& entry) { return entry.second.lock() == texture; });
}

void Resources::UnloadUnusedAssets() {
  auto& c = Cache();
  // A count of one means only this deque holds it. This runs before the map is swept, so the
  // entries it expires go too.
  std::erase_if(c.recent, [](const std::shared_ptr<Texture>& t) { return t.use_count() == 1; });
  std::erase_if(c.by_path, [](const auto& entry) { return entry.second.expired(); });
}

size_t Resources::CachedTextureCount() {
  auto& c = Cache();
  std::erase_if(c.by_path, [](const auto& entry) { return entry.second.expired(); });
  return c.by_path.size();
}

void Resources::ClearCache() {
  Cache().recent.clear();
  Cache().by_path.clear();
}

}  // namespace zn

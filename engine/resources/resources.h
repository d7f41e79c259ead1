#pragma once
// Resources by path: Load<Sprite>("Dance_Backgrounds/3") reads resources/Dance_Backgrounds/3.png.
// A missing resource is null plus an error line, never a crash. Textures are cached by path:
// every one alive, and the most recently loaded few hundred (see resources.cpp).
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/render/sprite.h"

namespace zn {

class Resources {
 public:
  static void SetRoot(const std::string& folder) { root_ = folder; }
  static const std::string& Root() { return root_; }
  // Finds the resources folder for a binary at `exe_path`: beside it (build tree) or in
  // ../share/<app>/resources (installed).
  static std::string FindRootFor(const std::string& exe_path, const std::string& app_name);

  static std::shared_ptr<Texture> LoadTexture(std::string_view path);
  // The whole texture, centred pivot, 100 pixels per unit; a sidecar <path>.json with
  // {"border": [l, t, r, b]} makes it a nine-slice sprite.
  static std::shared_ptr<Sprite> LoadSprite(std::string_view path);
  // A JSON resource (<path>.json); nullopt-like discarded value on failure.
  static nlohmann::json LoadJson(std::string_view path, bool log_missing = true);
  // Full file name of a resource with the given extension, or empty when it does not exist (a
  // file the platform is still fetching exists: see PendingFiles).
  static std::string FileFor(std::string_view path, std::string_view extension);

  // Drops the texture from the cache; sprites that hold it keep their pixels.
  static void UnloadAsset(const std::shared_ptr<Texture>& texture);
  // Drops every cached texture that nothing else holds.
  static void UnloadUnusedAssets();
  static size_t CachedTextureCount();
  static void ClearCache();

 private:
  static inline std::string root_ = "resources";
};

}  // namespace zn

#pragma once
// Values of the build: store identifiers, the maker's page and the store's web address.
// Everything the player changes lives in the settings store instead.
#include <array>

namespace config {

// The store's web address for app details, as used in share texts and on the desktop.
inline constexpr const char* kStoreWebHost = "https://store.pixelpepper.example";
inline constexpr const char* kStoreDetailsPath = "/store/apps/details";
inline constexpr const char* kStoreDeveloperPath = "/store/apps/developer";

inline constexpr const char* kMakerStoreName = "Pixel Pepper Games";
inline constexpr const char* kOwnPackage = "com.pixelpepper.zandrimo";

// The maker's other apps, in the order of the app list (entries 1 to 10).
inline constexpr std::array<const char*, 10> kSiblingPackages = {
    "com.pixelpepper.bubblepopfarm", "com.pixelpepper.tinychefparty", "com.pixelpepper.rocketpals",
    "com.pixelpepper.colorzoo",      "com.pixelpepper.puddlejumpers", "com.pixelpepper.dinodig",
    "com.pixelpepper.melodymice",    "com.pixelpepper.cloudcastle",   "com.pixelpepper.stickersafari",
    "com.pixelpepper.snowballsquad",
};

}  // namespace config

#pragma once
// Values of the build: store identifiers, the maker's page and the store's web address.
// Everything the player changes lives in the settings store instead.
#include <array>

namespace game::config {

// The game's name on the window and in its folders, its font and the screen it is drawn for.
inline constexpr const char* kTitle = "Zandrimo";
inline constexpr const char* kAppName = "zandrimo";
// Best first: a rounded face, a rounded face of the same feel for the letters the first lacks,
// then a plain one that has nearly every letter.
inline constexpr std::array<const char*, 3> kFonts = {"Comfortaa", "Quicksand", "DejaVu Sans"};
inline constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;
// The strip at the foot of a phone's screen where the system's home and back gestures begin
// (about 32 dp), in reference units: nothing a child must tap lies in it.
inline constexpr float kGestureStripUnits = 90;

// The store's web address for app details, as used in share texts and on the desktop.
inline constexpr const char* kStoreWebHost = "https://store.pixelpepper.example";
inline constexpr const char* kStoreDetailsPath = "/store/apps/details";
inline constexpr const char* kStoreDeveloperPath = "/store/apps/developer";

// How many pre-drawn characters the builder and the dance scenes hold (character indexes 0 to 14).
inline constexpr int kCharacterCount = 15;

inline constexpr const char* kMakerStoreName = "Pixel Pepper Games";
inline constexpr const char* kOwnPackage = "com.pixelpepper.zandrimo";

// The maker's other apps, in the order of the app list (entries 1 to 10).
inline constexpr std::array<const char*, 10> kSiblingPackages = {
    "com.pixelpepper.bubblepopfarm", "com.pixelpepper.tinychefparty", "com.pixelpepper.rocketpals",
    "com.pixelpepper.colorzoo",      "com.pixelpepper.puddlejumpers", "com.pixelpepper.dinodig",
    "com.pixelpepper.melodymice",    "com.pixelpepper.cloudcastle",   "com.pixelpepper.stickersafari",
    "com.pixelpepper.snowballsquad",
};

// Ad placements: the simulated network's app-publisher prefix, the publisher number (16 digits),
// a slash and the unit number (10 digits). The three placements share the publisher number.
inline constexpr const char* kAdUnitBanner = "sim-app-pub-4817203956108342/3391027465";
inline constexpr const char* kAdUnitInterstitial = "sim-app-pub-4817203956108342/7250164839";
inline constexpr const char* kAdUnitRewarded = "sim-app-pub-4817203956108342/1968437250";

// Our own test phones: their requests are always served test ads.
inline constexpr std::array<const char*, 2> kTestDeviceIds = {
    "3F9A6C1E0B7D4852A1C6E9F03B5D7A24",
    "C07E2B9154A8D36F1E0C5B7A92D4E681",
};

}  // namespace game::config

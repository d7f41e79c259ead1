#pragma once
// The game's five scenes by number. Each scene tells its number through its SceneNumberSetter,
// the back key maps a number to the scene to return to, and GameInfo::SceneNames holds the
// names in this order, so a number and a name are looked up here and nowhere else.
#include <array>

namespace game {

enum SceneNumber : int {
  kIntroScene = 0,      // the home screen
  kBuilderScene = 1,    // the builder
  kDanceScene = 2,      // the dance
  kGardenScene = 3,     // the garden, reached from the dance
  kOtherAppsScene = 4,  // the other apps
};

inline constexpr std::array<const char*, 5> kSceneNames = {"Intro", "BodySelection", "Dance", "GardenDance",
                                                           "DigerUygulamalar"};

inline constexpr const char* SceneName(SceneNumber n) { return kSceneNames[n]; }

}  // namespace game

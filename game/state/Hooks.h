#pragma once
// What a lower room of the game asks of a higher one. The records and the rooms just above them
// (state, common, dance) do not include the rooms higher up (the ad manager, the menus' prompts,
// the gallery): the top of the game fills these hooks once at boot (game::RegisterHooks,
// game/game.cpp), as it fills the reward table. An empty hook does nothing.
#include <functional>
#include <memory>

namespace zn {
class GameObject;
}

namespace game {

class ReklamManager;

struct Hooks {
  // A new ad manager for the start values (game/ads).
  static inline std::function<std::shared_ptr<ReklamManager>()> newAdManager;
  // Pays the due reward (game/ads/Rewards.h).
  static inline std::function<void()> payDueReward;
  // Opens the exit prompt of the exit manager on `manager` (game/menus).
  static inline std::function<void(zn::GameObject& manager)> openExitPrompt;
  // Opens the rate prompt of the rate manager on `manager` (game/menus).
  static inline std::function<void(zn::GameObject& manager)> openRatePrompt;
  // Closes `panel` as its close button does (game/menus/settings).
  static inline std::function<void(zn::GameObject& panel)> closePanel;
  // The dance shows a creature sent from the gallery (game/gallery).
  static inline std::function<bool()> danceFromGallery;
  // Clears the selection and loads the gallery (game/gallery).
  static inline std::function<void()> backToGallery;

  static bool DanceFromGallery() { return danceFromGallery && danceFromGallery(); }
};

}  // namespace game

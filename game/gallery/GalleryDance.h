#pragma once
// A kept creature sent from the gallery straight to the dance, and the way back. The dance
// scene reads `active`: it starts the creature's own dance, pays no entry coins (the creature
// danced before) and its back leads to the gallery instead of the builder.
#include <string>

namespace game {

struct Creature;

struct GalleryDance {
  static constexpr const char* kSceneName = "Gallery";
  // Beside the five numbers of GameInfo.SceneNames; its back key leads home.
  static constexpr int kSceneNumber = 5;

  // The dance shows a creature sent from the gallery.
  static inline bool active = false;
  // The dance it was kept with (the dance scene's starting dance otherwise).
  static inline int dance = 3;
  // Its id in the gallery: the heart keeps it again as itself, even when it dances without a
  // part it may not use now.
  static inline std::string id;

  // The builder's hand-off without the builder: a new music number, the background counter
  // cleared, the interstitial's one chance, the creature in GameInfo, then "Dance".
  static void Start(const Creature& creature);
  // Clears the selection and loads the gallery.
  static void BackToGallery();
  // A new process, or the gallery reached again.
  static void Reset() {
    active = false;
    dance = 3;
    id.clear();
  }
};

}  // namespace game

#pragma once
// Puts the player's character together in the dance scene. Every character object holds all ten
// layers with their renderers off; this switches on, in each character, the layers the player
// took from it (in the colours the builder gave them), places and turns the face parts as the
// builder left them and hangs them under that character's animated head node, so every piece
// moves as one body in the same dance.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "game/common/CharacterLayers.h"

namespace game {

class IntializeSelectedParts : public zn::Component {
 public:
  // The dances; the index wraps at five.
  std::vector<std::shared_ptr<zn::AnimatorController>> animators;
  // The character objects, in the builder's order.
  std::vector<zn::Ref<zn::GameObject>> psbObjects;
  const std::array<std::string, 10> targetLayers = kCharacterLayers;
  // Per character: the node that carries the head's motion.
  std::vector<zn::Ref<zn::GameObject>> Animasyon_kafalar;
  zn::Ref<zn::Animator> animator;  // kept for the scene's wiring; the dance goes through psbObjects
  int currentAnimatorIndex = 3;

  // Assembly: once, as the scene loads.
  void Awake() override;
  // Every character object to the next dance.
  void ChangeAnimator();
  // Every character object to dance `index` (wrapped into the five).
  void PlayDance(int index);

  static constexpr int kDanceCount = 5;
  static constexpr int kPlacedCharacters = 5;

 private:
  void PlaceAndStart();
  void ShowChosenParts();
  void PlaceFacePart(zn::Transform& layer, int character, zn::Vec3 local, float ratio, float turn, bool flip);
  void SetDance(zn::GameObject* character);
};

}  // namespace game

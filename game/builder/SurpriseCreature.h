#pragma once
// "Surprise me": one press fills all five steps with parts that are already unlocked (it never
// spends a coin or starts a video), puts the eyes, mouth and ears at pleasing spots of the head
// with a little play in place and size, sometimes mirrored, now and then in a colour, and shows
// the whole creature at the body step with a bounce and a sound. Every press makes a different
// creature from the game's generator, so a run with --seed repeats.
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "game/builder/CreatureState.h"

namespace game {

class BodySelectionManager;

class SurpriseCreature : public zn::Component {
 public:
  zn::Ref<BodySelectionManager> manager;
  zn::Ref<zn::AudioSource> sound;
  float bounceFrom = 0.8f;       // the characters pop up from this share of their size
  float bounceDuration = 0.45f;  // seconds

  void Start() override;
  void Update() override;
  // Makes a surprise creature from unlocked parts.
  void Roll();

  // Surprises made in this process (for tests and the monkey's checks).
  static inline long made = 0;

 private:
  creature::Creature Draw(const creature::Creature& now) const;
  void PlaceFace(creature::Creature& c, int type) const;
  void Bounce();
  creature::Creature fresh_;  // the layers as the scene made them: their home places
  creature::PendingHighlights highlights_;
  zn::Tween bounce_;
};

}  // namespace game

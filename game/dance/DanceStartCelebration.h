#pragma once
// The moment the dance is first seen (no full-screen ad over it, the game in focus for a moment):
// confetti rains from the top corners, a cheer plays and the dance controls bounce one by one
// (from their full size, so every one takes taps all the time).
#include "engine/core/object.h"

namespace zn {
class AudioSource;
}

namespace game {

class DanceStartCelebration : public zn::Component {
 public:
  zn::Ref<zn::GameObject> canvas;    // where the confetti falls
  zn::Ref<zn::GameObject> controls;  // their children pop up in turn

  static constexpr float kSettle = 0.4f;  // seconds of a clear view before it starts
  static constexpr float kBounce = 1.15f;  // the controls' scale at the top of their bounce

  void Awake() override;
  void Update() override;
  bool celebrated() const { return done_; }

 private:
  void Celebrate();
  float clear_for_ = 0;
  bool done_ = false;
  zn::Ref<zn::AudioSource> cheer_;
};

}  // namespace game

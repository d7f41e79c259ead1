#pragma once
// Tells the player, once, that the game cannot save right now: a small card at the top of the
// screen that fades in, stays a few seconds and fades out again; a press on it sends it away at
// once. The settings store says when there is something to tell, and keeps trying to save at
// every change.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/services/settings_store.h"
#include "engine/services/translations.h"
#include "engine/ui/graphic.h"

namespace game {

class SaveProblemNotice : public zn::Component {
 public:
  static constexpr const char* kTitle = zn::N_("Your progress can't be saved right now");
  static constexpr float kFadeIn = 0.3f, kHold = 5.0f, kFadeOut = 0.6f;

  // The component sits on an always active holder; its card is inactive while nothing shows.
  zn::Ref<zn::GameObject> card;
  zn::Ref<zn::Text> message;     // the line under the title that says why

  void Start() override;
  void Update() override;
  // Starts the fade-out now (a press on the card).
  void Dismiss();

  // What the notice tells the player for a kind of save trouble.
  static std::string MessageFor(zn::SaveTrouble trouble);

 private:
  void Show();
  // The card's opacity at this age of the notice: 0 before and after, 1 while it holds.
  static float OpacityAt(float age);

  struct Faded {
    zn::Ref<zn::Graphic> graphic;
    float alpha;
  };
  std::vector<Faded> graphics_;
  // The notice outlives the scene that showed it: the next scene's card goes on with it.
  static inline zn::SaveTrouble showing_ = zn::SaveTrouble::None;
  static inline float age_ = 0;
};

}  // namespace game

#pragma once
// The card before a rewarded video: a child chooses to watch. It shows what the video brings (a
// part, a dance, a background), a play sign, a big yes and a no, and no words. Yes runs what
// the tap would have run before (the video's usual path, with its own checks); no, the close
// button or the back key drop it. The card covers the game like any other cover ("video
// offer"); the banner waits while it is up.
//
//   VideoOffer::Ask(thumbnail, [part] { part->StartUnlockVideo(); });
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite.h"

namespace game {

class VideoOffer {
 public:
  // Opens the card for `yes`. `picture` is what the video brings (none: the play sign alone).
  // While a card is open a second offer is refused.
  static void Ask(std::shared_ptr<zn::Sprite> picture, std::function<void()> yes);
  // The same for a component's method, which does nothing if the component is gone by then.
  template <class T>
  static void Ask(std::shared_ptr<zn::Sprite> picture, T* self, void (T::*method)()) {
    zn::Ref<T> ref(self);
    Ask(std::move(picture), [ref, method] {
      if (T* t = ref.get()) (t->*method)();
    });
  }

  static bool IsOpen();
  // The player's answer, as a press on yes or no would give it.
  static void Answer(bool yes);
  // Yes answers since the process started.
  static int Accepted();

  // Screen pixels, top-left origin: yes, no, then the close button.
  static std::vector<zn::Rect> ButtonRects();

  // Puts the card among the overlays (over the scene, under the ads and the parents' gate).
  static void Install();
  // Forgets the card and its answers, as a new process would.
  static void ResetForNewProcess();
};

}  // namespace game

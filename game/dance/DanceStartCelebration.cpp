/*
 * Waits for a clear view of the dance, then celebrates once. Update adds up the clear time and
 * calls Celebrate when there is enough; Celebrate plays the sound made in Awake, then spawns
 * confetti and bounces the controls, each only if its object is set.
 */
#include "game/dance/DanceStartCelebration.h"

#include "engine/ads/mobile_ads.h"
#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/services/application.h"
#include "engine/tween/tween.h"
#include "engine/ui/burst.h"
#include "engine/ui/rect_transform.h"
#include "game/common/Celebrations.h"

namespace game {

void DanceStartCelebration::Awake() {
  cheer_ = zn::Ref<zn::AudioSource>(celebrations::AddSound(gameObject(), "Audio/Cheer"));
}

void DanceStartCelebration::Update() {
  if (done_) return;
  // The hand-off's interstitial may cover the first moments: wait until the dance shows.
  bool clear = zn::Application::isFocused() && !zn::AdNetwork::Shown();
  // One covered frame sets the count back to 0, so the 0.4 seconds must be unbroken.
  clear_for_ = clear ? clear_for_ + zn::Time::deltaTime : 0;
  if (clear_for_ >= kSettle) Celebrate();
}

void DanceStartCelebration::Celebrate() {
  done_ = true;
  celebrations::Play(cheer_.get());
  if (zn::GameObject* on = canvas.get()) {
    auto* rect = on->GetComponent<zn::RectTransform>();
    // Without a rect, this centred area puts the two bursts at (-500, 840) and (500, 840).
    zn::Rect area = rect ? rect->rect() : zn::Rect{-540, -960, 1080, 1920};
    // From both top corners, thrown down and inwards.
    for (int side = 0; side < 2; ++side) {
      zn::Burst* confetti =
          zn::Burst::Spawn(&on->transform(), {side == 0 ? area.x + 40 : area.xMax() - 40, area.yMax() - 120});
      confetti->colors = {{1, 0.42f, 0.42f, 1}, {1, 0.83f, 0.23f, 1}, {0.41f, 0.86f, 0.49f, 1},
                          {0.3f, 0.67f, 0.97f, 1}, {0.59f, 0.46f, 0.98f, 1}, {1, 0.66f, 0.3f, 1}};
      confetti->count = 36;
      confetti->size = 30;
      confetti->speed = 1800;
      confetti->gravity = 1100;
      confetti->lifetime = 1.8f;
      // Mirror angles: 180 - (-20) = 200.
      confetti->direction = side == 0 ? -20.f : 200.f;
      confetti->spread = 110;
      confetti->seed = 101u + uint32_t(side);
    }
  }
  if (zn::GameObject* row = controls.get()) {
    // A bounce from their full size: a control on screen never shrinks away from a finger.
    float delay = 0;
    for (const auto& child : row->transform().children()) {
      if (!child->activeSelf()) continue;
      // The bounce returns to the scale it starts from, so that must be 1 here.
      child->transform().SetLocalScale({1, 1, 1});
      zn::DOScale(child->transform(), {kBounce, kBounce, 1}, 0.16f)
          .SetEase(zn::Ease::OutQuad)
          .SetLoops(2, zn::LoopType::Yoyo)
          .SetDelay(delay);
      // Hidden children are skipped before this, so the visible ones start at 0, 0.08, 0.16
      // seconds and so on with no gap.
      delay += 0.08f;
    }
  }
}

}  // namespace game

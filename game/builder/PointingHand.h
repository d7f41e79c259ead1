#pragma once
// A hand that shows a child what to do in the builder, without a word: on the first visit of
// each step it taps a part of the list ("tap a head"), and once an eyes, mouth or ears part is
// on the face it drags it ("drag the eyes"). After a few seconds without a touch it shows the
// next thing to do again: a part, the part to drag, the forward button, the dance button. A
// touch sends it away at once; it waits while anything covers the builder.
#include <string>

#include "engine/core/object.h"

namespace zn {
class RectTransform;
}

namespace game {

class BodySelectionManager;
class PartListIntro;

class PointingHand : public zn::Component {
 public:
  enum class Gesture { None, Tap, Drag };

  zn::Ref<BodySelectionManager> manager;
  zn::Ref<zn::RectTransform> hand;   // the picture, its pivot at the fingertip, on the front canvas
  zn::Ref<PartListIntro> listIntro;  // the head list's entrance: the first hint waits for it

  static constexpr float kFirstDelay = 0.6f;   // after a step shows, before its first hint
  static constexpr float kIdleSeconds = 5;     // without a touch, before the hint comes again
  static constexpr float kTapPeriod = 1.3f;    // one tap of the hand
  static constexpr float kDragPeriod = 1.8f;   // one drag of the hand
  static constexpr int kRepeats = 3;           // taps (drags: one fewer) per showing
  static constexpr float kDragUnits = 170;     // how far it drags, canvas units

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  Gesture gesture() const { return gesture_; }
  // The name of what the hand points at ("Part3", "ForwardButton", "goz"), empty when hidden.
  const std::string& target() const { return target_name_; }
  // What the hand shows now in the builder open (for the state and the tests).
  static inline Gesture shown = Gesture::None;
  static inline std::string shownTarget;

 private:
  // What a child should do next at this step, or nothing.
  bool ChooseNext(bool first_visit, Gesture* g, zn::GameObject** target);
  void Show(Gesture g, zn::GameObject* target);
  void Hide();
  void Animate();
  bool PointOf(zn::GameObject* target, zn::Vec2* canvas) const;

  int step_ = -1;
  bool visited_[5] = {};
  bool dragged_hint_[5] = {};
  int part_at_step_ = -1;
  bool pending_first_ = false;  // the next hint is the first of its step, or of a part just chosen
  float wait_ = 0;   // until the next hint
  float time_ = 0;   // into the gesture shown
  Gesture gesture_ = Gesture::None;
  zn::Ref<zn::GameObject> target_;
  std::string target_name_;
};

const char* GestureName(PointingHand::Gesture g);  // "none", "tap", "drag"

}  // namespace game

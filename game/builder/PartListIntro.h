#pragma once
// The builder never opens on an empty, silent panel: the first part list bounces in button by
// button with a whoosh, and a hint asks for a head until one is chosen. onShown fires when the
// last button has landed, for whatever points the way next (the pointing hand starts there).
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"

namespace zn {
class AudioSource;
}

namespace game {

class PartListIntro : public zn::Component {
 public:
  zn::Ref<zn::GameObject> list;  // the head list
  zn::Ref<zn::GameObject> hint;  // shown at the head step until a head is chosen
  zn::UiEvent<> onShown;

  static constexpr float kFirstDelay = 0.15f, kStagger = 0.045f, kPop = 0.35f;
  static constexpr float kSeed = 0.05f;  // the scale a button pops in from

  void Awake() override;
  void Start() override;
  void Update() override;
  bool shown() const { return shown_; }

 private:
  std::vector<std::pair<zn::Ref<zn::GameObject>, zn::Tween>> pops_;
  zn::Ref<zn::AudioSource> whoosh_;
  bool shown_ = false;
};

}  // namespace game

#pragma once
// The home screen's flag sways sideways for ever.
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace game {

class FlagAnimation : public zn::Component {
 public:
  zn::Ref<zn::RectTransform> flagRect;

  void Start() override;
};

}  // namespace game

#pragma once
// Colour fields and a lock flag kept on part buttons; it takes no action of its own.
#include "engine/core/object.h"

namespace zn {
class Image;
}

namespace game {

class ColorSelectedButon : public zn::Component {
 public:
  bool isCharacterLocked = false;

 private:
  [[maybe_unused]] zn::Transform* parentTransform = nullptr;
  [[maybe_unused]] zn::Color selectedColor{0.49f, 0.93f, 0.22f, 0.75f};
  [[maybe_unused]] zn::Color defaultColor{255, 255, 255, 0.75f};
  [[maybe_unused]] zn::Color lockColor{0.74f, 0.53f, 0.20f, 0.75f};
  [[maybe_unused]] zn::Color itsOwnColor{};
  [[maybe_unused]] zn::Ref<zn::Image> buttonImage;
};

}  // namespace game

#pragma once
// A button of the settings panel that names one language in that language itself. A tap makes
// the game speak it (and keeps the choice); the language spoken shows on its button by a check
// mark and a green plate.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace game {

class LanguageButton : public zn::Component {
 public:
  std::string code;                    // "de", "pt-BR"
  zn::Ref<zn::Image> plate;
  zn::Ref<zn::Text> label;
  zn::Ref<zn::GameObject> check;       // shown on the language spoken
  std::shared_ptr<zn::Sprite> chosenPlate, otherPlate;  // without the art: plain colours
  zn::Color chosenColor{0.38f, 0.80f, 0.30f, 1}, otherColor = zn::Color::White();
  zn::Color chosenInk = zn::Color::White(), otherInk = zn::Color::White();

  void OnEnable() override { Refresh(); }
  void Update() override;
  void Choose();
  bool chosen() const;

 private:
  void Refresh();
  uint64_t shown_ = ~uint64_t(0);  // the language generation shown
};

}  // namespace game

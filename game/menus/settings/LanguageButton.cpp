/*
 * Marks whether its language is the current one and switches to it through Choose. Update repaints
 * whenever the translations' generation number differs from the one last painted, which also picks
 * up changes made elsewhere.
 */
#include "game/menus/settings/LanguageButton.h"

#include "engine/services/translations.h"
#include "game/common/Languages.h"

namespace game {

bool LanguageButton::chosen() const { return Languages::Current() == code; }

void LanguageButton::Choose() {
  if (!chosen()) Languages::Choose(code);
  Refresh();
}

void LanguageButton::Update() {
  if (shown_ != zn::Translations::Generation()) Refresh();
}

void LanguageButton::Refresh() {
  shown_ = zn::Translations::Generation();
  bool on = chosen();
  if (zn::Image* p = plate.get()) {
    // Sprites are used only when both are set; otherwise the plate is tinted. White removes a tint
    // left by the other branch.
    if (chosenPlate && otherPlate) {
      p->sprite = on ? chosenPlate : otherPlate;
      p->color = zn::Color::White();
    } else {
      p->color = on ? chosenColor : otherColor;
    }
  }
  if (zn::Text* t = label.get()) {
    t->color = on ? chosenInk : otherInk;
    t->outline = on;  // white on green reads better with an edge
  }
  if (zn::GameObject* c = check.get()) c->SetActive(on);
}

}  // namespace game

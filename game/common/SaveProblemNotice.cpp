/*
 * Runs the card through one timed cycle for each save trouble it takes from the settings store.
 * Update takes a trouble only while none is showing, then ages it until the cycle ends. Show turns
 * the trouble and its age into the card's active state and the opacity of its graphics.
 */
#include "game/common/SaveProblemNotice.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/services/translations.h"

namespace game {
namespace {

constexpr float kShownFor = SaveProblemNotice::kFadeIn + SaveProblemNotice::kHold + SaveProblemNotice::kFadeOut;

}  // namespace

std::string SaveProblemNotice::MessageFor(zn::SaveTrouble trouble) {
  switch (trouble) {
    case zn::SaveTrouble::FolderInUse: return zn::N_("Zandrimo is already open in another window.");
    case zn::SaveTrouble::Unreadable: return zn::N_("Your saved game can't be opened, so it is kept safe just as it was.");
    case zn::SaveTrouble::WriteFailed:
    case zn::SaveTrouble::None: break;
  }
  return zn::N_("Keep playing! We'll try again with your next coin or unlock.");
}

void SaveProblemNotice::Start() {
  // Each graphic's own alpha is kept before the first Show overwrites it, so a half-transparent
  // one peaks at its half.
  if (zn::GameObject* go = card.get())
    for (zn::Graphic* g : go->GetComponentsInChildren<zn::Graphic>(true)) graphics_.push_back({zn::Ref<zn::Graphic>(g), g->color.a});
  Show();
}

void SaveProblemNotice::Update() {
  if (showing_ == zn::SaveTrouble::None) {
    showing_ = zn::SettingsStore::Process().TakeUnannouncedTrouble();
    age_ = 0;
  } else {
    age_ += zn::Time::unscaledDeltaTime;
    if (age_ >= kShownFor) showing_ = zn::SaveTrouble::None;
  }
  Show();
}

void SaveProblemNotice::Dismiss() {
  // Jumps to age 5.3, where the fade-out begins. The max keeps a second press during the fade from
  // starting it over.
  if (showing_ != zn::SaveTrouble::None) age_ = std::max(age_, kFadeIn + kHold);
}

float SaveProblemNotice::OpacityAt(float age) {
  if (age < kFadeIn) return age / kFadeIn;
  if (age < kFadeIn + kHold) return 1;
  // At age 5.6 this gives (5.9 - 5.6) / 0.6, about 0.5.
  return std::clamp((kShownFor - age) / kFadeOut, 0.f, 1.f);
}

void SaveProblemNotice::Show() {
  zn::GameObject* go = card.get();
  if (!go) return;
  bool on = showing_ != zn::SaveTrouble::None;
  // The text and the place on the canvas are set only as the card turns on, not every frame.
  if (on && !go->activeSelf()) {
    if (zn::Text* line = message.get()) line->SetText(MessageFor(showing_));
    gameObject()->transform().SetAsLastSibling();  // over whatever the scene put on the canvas
  }
  go->SetActive(on);
  float k = on ? OpacityAt(age_) : 0;
  for (auto& f : graphics_)
    if (zn::Graphic* g = f.graphic.get()) g->color.a = f.alpha * k;
}

}  // namespace game

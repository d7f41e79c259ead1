/*
 * Ties one slider to whichever layer is in sample. SetImageTransform swaps the layer and sets the
 * slider; a change of the slider then passes through OnSliderValueChanged to the layer's scale,
 * its placement record and the ratio of the current step in GameInfo.
 */
#include "game/builder/ZoomHandler.h"

#include "engine/ui/widgets.h"
#include "game/builder/UzuvPozisyonOlcek.h"
#include "game/state/GameInfo.h"

namespace game {

namespace {

void WriteRatio(float value) {
  switch (GameInfo::Selection_Body_Part) {
    case 1: GameInfo::oranGoz = value; break;
    case 2: GameInfo::oranAgiz = value; break;
    case 3: GameInfo::oranKulak = value; break;
    default: break;
  }
}

}  // namespace

void ZoomHandler::EnsureSlider() {
  if (!slider) slider = zn::Ref<zn::Slider>(gameObject()->GetComponent<zn::Slider>());
  // Reached from Start and from each hand-over, whichever comes first; the flag keeps the listener
  // from being added twice.
  if (listening_ || !slider) return;
  listening_ = true;
  zn::Ref<ZoomHandler> self(this);
  slider->onValueChanged.AddListener([self](float v) {
    if (ZoomHandler* handler = self.get()) handler->OnSliderValueChanged(v);
  });
}

void ZoomHandler::SetImageTransform(zn::GameObject* layer, bool zatenSecilmis) {
  EnsureSlider();
  // Set before the slider's value changes, so that the listener scales the new layer and not the
  // previous one. Null detaches the slider.
  sample = zn::Ref<zn::GameObject>(layer);
  if (!layer || !slider) return;
  float value = 1;
  if (zatenSecilmis)
    if (auto* record = layer->GetComponent<UzuvPozisyonOlcek>()) value = record->BuyutmeOrani;
  slider->SetValue(value);
  // Written here too, in case the value was unchanged and raised no event; read back because the
  // slider may have limited it.
  WriteRatio(slider->value());
}

void ZoomHandler::OnSliderValueChanged(float value) {
  zn::GameObject* layer = sample.get();
  if (!layer) return;
  layer->transform().SetLocalScale({value, value, 0});
  if (auto* record = layer->GetComponent<UzuvPozisyonOlcek>()) record->BuyutmeOrani = value;
  WriteRatio(value);
}

}  // namespace game

#pragma once
// Closes a panel and brings the character panel back.
#include "engine/core/object.h"
#include "engine/ui/pointer.h"

namespace game {

class SettingsPanelKapat : public zn::Component, public zn::IPointerDownHandler {
 public:
  zn::Ref<zn::GameObject> SettingsPanel;    // hidden
  zn::Ref<zn::GameObject> CharactersPanel;  // shown

  void OnPointerDown(const zn::PointerEventData&) override { HandleTouchup(); }
  // Closes the panel and brings the characters back.
  void HandleTouchup();
};

}  // namespace game

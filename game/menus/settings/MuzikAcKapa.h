#pragma once
// One of the two music icons placed on top of each other: tapping the visible one swaps them and
// flips the stored music switch.
#include "engine/core/object.h"
#include "engine/ui/pointer.h"
#include "game/ads/InternetControlLocal.h"

namespace game {

class MuzikAcKapa : public InternetControlLocal, public zn::IPointerDownHandler {
 public:
  zn::Ref<zn::GameObject> kendisi;       // this icon
  zn::Ref<zn::GameObject> digeri;        // its counterpart
  zn::Ref<zn::GameObject> musicManager;  // active means music plays

  void Awake() override { InternetControlLocal::Awake(); }
  void OnPointerDown(const zn::PointerEventData&) override { HandleTouchup(); }
  // Switches the music on or off and remembers it.
  void HandleTouchup();
  // Swaps the icons only: used when a scene sets up its icons from the stored switch.
  void HandleTouchupNotSave();
};

}  // namespace game

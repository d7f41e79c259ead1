#pragma once
// A button that opens a panel: the settings panel, or (PanelType 1) the coin panel, which opens
// only when a rewarded video can really be shown and is otherwise replaced by a notice.
#include "engine/core/object.h"
#include "engine/ui/pointer.h"
#include "game/ads/InternetControlLocal.h"

namespace game {

class MuzikAcKapa;
class SesAcKapa;

class SettingsController : public InternetControlLocal, public zn::IPointerDownHandler {
 public:
  zn::Ref<zn::GameObject> Panel;
  zn::Ref<zn::GameObject> CharactersPanel;
  int PanelType = 0;  // 1: the coin panel
  zn::Ref<zn::GameObject> NoInternetConnectionPanel;
  zn::Ref<zn::GameObject> AdNotReadyPanel;
  zn::Ref<MuzikAcKapa> muzikAcik, muzikKapali;
  zn::Ref<SesAcKapa> sesAcik, sesKapali;
  zn::Ref<zn::GameObject> musicManager;
  int type = 1;  // 0: sets up the music and sound icons when created

  void Awake() override;
  void OnPointerDown(const zn::PointerEventData&) override { HandleTouchup(); }
  // Opens its panel (the coin panel only when a video can be shown; else a notice says why).
  void HandleTouchup();
  // Tells the player the network is off.
  void ShowNoInternetConnectionPanel();
  // Tells the player no video is ready yet.
  void ShowAdNotReadyPanel();

 private:
  void SetUpIcons();
};

}  // namespace game

#pragma once
// A button that opens a panel: the settings panel, or (PanelType 1) the coin panel, which opens
// only when a rewarded video can really be shown and is otherwise replaced by a notice.
#include <memory>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/pointer.h"
#include "game/ads/InternetControlLocal.h"

namespace zn {
class Image;
}

namespace game {

class MuzikAcKapa;
class SesAcKapa;

class SettingsController : public InternetControlLocal, public zn::IPointerDownHandler {
 public:
  zn::Ref<zn::GameObject> Panel;
  zn::Ref<zn::GameObject> CharactersPanel;
  int PanelType = 0;  // 1: the coin panel
  zn::Ref<zn::GameObject> NoInternetConnectionPanel;
  // In the no-internet panel: the cloud with a cross, and the picture of what waits for the
  // network (a part, the dance, a background), shown beside it when there is one.
  zn::Ref<zn::GameObject> NoInternetCloud;
  zn::Ref<zn::Image> NoInternetWhat;
  zn::Ref<zn::GameObject> AdNotReadyPanel;
  zn::Ref<MuzikAcKapa> muzikAcik, muzikKapali;
  zn::Ref<SesAcKapa> sesAcik, sesKapali;
  zn::Ref<zn::GameObject> musicManager;
  int type = 1;  // 0: sets up the music and sound icons when created
  static constexpr float kCloudBeside = 130;  // the cloud's place beside a picture, canvas units

  void Awake() override;
  void OnPointerDown(const zn::PointerEventData&) override { HandleTouchup(); }
  // Opens its panel (the coin panel only when a video can be shown; else a notice says why).
  void HandleTouchup();
  // The same for a press on something that needs a video: its picture goes on the notices.
  void HandleTouchupFor(std::shared_ptr<zn::Sprite> what);
  // Tells the player the network is off, in a picture: a cloud with a cross, beside `what`
  // waits for it when given.
  void ShowNoInternetConnectionPanel(std::shared_ptr<zn::Sprite> what = nullptr);
  // Tells the player no video is ready yet.
  void ShowAdNotReadyPanel();

 private:
  void SetUpIcons();
  std::shared_ptr<zn::Sprite> what_;  // for the press being handled
};

}  // namespace game

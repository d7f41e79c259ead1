#pragma once
// The film button in the dance: records one loop of the dance as it plays (the frames drawn at
// 360 × 640 without the controls), hands them to the encoder, and shows how far it is with a
// ring of dots round the button. The finished picture is announced and may be shared, once a
// grown-up passes the parents' gate.
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace zn {
class Image;
}

namespace game {

class IntializeSelectedParts;

class ExportButton : public zn::Component {
 public:
  zn::Ref<IntializeSelectedParts> assembly;
  std::vector<zn::Ref<zn::Image>> ringDots;  // round the button, clockwise from the top
  zn::Ref<zn::GameObject> ring;              // holds the dots
  zn::Ref<zn::GameObject> shareButton;       // shares the picture made in this visit
  zn::Ref<zn::GameObject> doneToast;
  zn::Ref<zn::GameObject> failedToast;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  // Starts a recording, unless one is under way.
  void Record();
  // The picture made in this visit to the share sheet (behind the parents' gate, from the button).
  void SharePicture();

 private:
  void Capture();
  void ShowRing();
  void Announce(zn::GameObject* toast);

  bool recording_ = false;  // this button's recording is under way
  bool watching_ = false;   // an encoding this visit waits for
  double start_ = 0;
  int first_ = 0;           // the frame nearest the start of the moves' loop
  float first_phase_ = 0;
  zn::Tween toast_timer_;
};

}  // namespace game

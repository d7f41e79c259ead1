#pragma once
// A camera badge (a video unlocks what wears it) that shows when videos wait for the network:
// greyed, with a small cloud with a cross on it, and bright again once the network is back.
#include "engine/core/object.h"

namespace zn {
class Image;
}

namespace game {

class VideoBadge : public zn::Component {
 public:
  zn::Ref<zn::Image> picture;           // the badge itself
  zn::Ref<zn::GameObject> offlineMark;  // the cloud, shown while offline

  void Update() override;
  // Whether the badge shows the network as missing now.
  bool ShowsOffline() const { return shown_ == 1; }

 private:
  int shown_ = -1;  // -1 before the first frame, then 0 online, 1 offline
};

}  // namespace game

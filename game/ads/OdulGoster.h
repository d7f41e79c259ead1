#pragma once
// A control that shows a rewarded ad without choosing a reward: whatever reward type is still
// set is paid.
#include "engine/core/object.h"

namespace game {

class OdulGoster : public zn::Component {
 public:
  void odul();
};

}  // namespace game

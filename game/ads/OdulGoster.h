#pragma once
// A control that shows a rewarded ad without choosing a reward: whatever reward type is still
// set is paid.
#include "engine/core/object.h"

namespace game {

class OdulGoster : public zn::Component {
 public:
  // Shows the rewarded video now, if one is ready.
  void odul();
};

}  // namespace game

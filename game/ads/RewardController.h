#pragma once
// The reward poller: pays a due reward on the main thread, once per due flag.
#include "engine/core/object.h"

namespace game {

class RewardController : public zn::Component {
 public:
  void Update() override;
};

}  // namespace game

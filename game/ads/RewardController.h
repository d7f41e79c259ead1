#pragma once
// The reward poller: pays a due reward on the main thread, once per due flag.
#include "engine/core/object.h"

class RewardController : public zn::Component {
 public:
  void Update() override;
};

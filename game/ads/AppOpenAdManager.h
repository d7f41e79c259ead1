#pragma once
// The game shows no app-open ads; these two stay empty on purpose.
#include "engine/core/object.h"

namespace game {

class AppOpenAdManager {};

class AppOpenObject : public zn::Component {
 public:
  void Start() override {}
  void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace game

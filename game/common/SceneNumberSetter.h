#pragma once
// Tells the game which scene is on screen, pays the dance scene's entry coins and asks the rate
// rule whether the rate prompt should open.
#include <string>

#include "engine/core/object.h"

namespace game {

class SceneNumberSetter : public zn::Component {
 public:
  int localSceneNumberIndex = 0;
  zn::Ref<zn::GameObject> PuanlaManager;  // carries the scene's PuanlaManager
  std::string sceneName;
  // The builder asks the rate rule each time it starts, so every return from a dance counts.
  bool puanlamaSorBaslangicta = false;

  void Start() override;
  // Opens the rate prompt when the rate rule says it is time.
  void PuanlamaPopUpGosterilsin();
};

}  // namespace game

#pragma once
// Internal: the hook calls that activation, attachment and destruction trigger.
#include "engine/core/object.h"

namespace zn {

class Lifecycle {
 public:
  // Awake (once) and OnEnable for every enabled component of the active part of the subtree.
  static void Awaken(GameObject* root);
  // OnDisable for every component of the subtree that is currently enabled.
  static void Deactivate(GameObject* root);
  // OnDisable then OnDestroy for the subtree, children after their parent.
  static void Teardown(GameObject* root);
  static void TeardownComponent(Component* c);
  static bool Suspended(const GameObject* go);
};

}  // namespace zn

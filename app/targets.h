#pragma once
// Scenario targets: a bare name ("StartButton") or a path of names ("Character1/goz") that a
// parent chain must end with.
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace app {

// Every object of the active scene that matches, depth first, active or not.
std::vector<zn::GameObject*> MatchTargets(const std::string& spec);
// The first match that is active in the hierarchy, or nullptr.
zn::GameObject* FirstActiveTarget(const std::string& spec);
// Where a press on the object lands, in screen pixels: a UI rectangle's centre, a collider's
// centre, else the object's position.
zn::Vec2 PressPoint(zn::GameObject* go);

}  // namespace app

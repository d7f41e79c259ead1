#pragma once
// The layout as a test sees it: every control that takes presses now, with the name a scenario
// taps it by and where it is drawn, the builder's face area, and the checks every screen must
// pass at every size (no two controls overlap, none over the face area, all inside the window
// and its safe area, none smaller than a finger).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace app {

// Window pixels, top-left origin.
struct UiControl {
  std::string name;  // the scenario target path; "gate/Answer0"… for the parents' gate
  zn::Rect rect;     // drawn bounds (inside a scrolling list: the part in view)
  // Where a press lands on the whole control (a small picture takes a finger-sized square),
  // before a list cuts it: its size for a finger.
  zn::Rect press;
  int depth = 0;     // nesting among the controls: a button on a card is inside the card
  std::vector<std::string> inside;  // the names of the controls it sits on
};

// The active buttons, sliders and list entries a press reaches now (what a pop-up, the parents'
// gate or a full-screen ad covers is left out), in hierarchy order.
std::vector<UiControl> UiControls();
// The rectangle face parts can be dragged or placed in (the builder only).
std::optional<zn::Rect> FaceArea();
// Where an object's rectangle is drawn, window pixels (null: it has none).
std::optional<zn::Rect> WindowRectOf(zn::GameObject* go);
// The safe area in window pixels, top-left origin.
zn::Rect SafeAreaPixels();

// What breaks the layout rules on the screen as it is now, one line each (empty: none).
std::vector<std::string> LayoutFaults();

nlohmann::json RectJson(const zn::Rect& r);
// The state dump's "ui" and "screen" sections.
nlohmann::json UiJson();
nlohmann::json ScreenJson();

}  // namespace app

#pragma once
// The state JSON of scenario files: scene, frame, the two records, the stored settings, and
// whatever sections the platform stand-ins add (ads, shares, …).
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

class StateDump {
 public:
  using Section = std::function<nlohmann::json()>;
  static void AddSection(const std::string& name, Section section);
  // `layout` adds what a press reaches (`ui.controls`, `builder.faceArea`): it tries presses
  // all over the screen, so only dumps and the expectations that read it ask for it.
  static nlohmann::json Collect(bool layout = false);
  static bool NeedsLayout(const std::string& path) {
    return path.rfind("ui", 0) == 0 || path.rfind("builder.faceArea", 0) == 0;
  }
  // Dotted path lookup ("GameInfo.Selected_Body_Parts.1"); null pointer when absent.
  static const nlohmann::json* Lookup(const nlohmann::json& state, const std::string& path);
};

}  // namespace app

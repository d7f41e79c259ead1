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
  static nlohmann::json Collect();
  // Dotted path lookup ("GameInfo.Selected_Body_Parts.1"); null pointer when absent.
  static const nlohmann::json* Lookup(const nlohmann::json& state, const std::string& path);
};

}  // namespace app

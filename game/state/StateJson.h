#pragma once
// The two state records as JSON, for scenario files, the monkey and bug reports.
#include <nlohmann/json.hpp>

namespace game {

nlohmann::json GameInfoJson();
nlohmann::json GlobalFunctionsJson();

}  // namespace game

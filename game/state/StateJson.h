#pragma once
// The two state records as JSON, for scenario files, the monkey and bug reports.
#include <nlohmann/json.hpp>

namespace game {

nlohmann::json GameInfoJson();
nlohmann::json GlobalFunctionsJson();
// The builder's extras: "colours" (five colour indexes, 0 as drawn) and "turns" (eyes, mouth,
// ears, degrees).
nlohmann::json BuilderJson();

}  // namespace game

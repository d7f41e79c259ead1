#pragma once
// The two state records as JSON, for scenario files, the monkey and bug reports.
#include <nlohmann/json.hpp>

namespace app {

nlohmann::json GameInfoJson();
nlohmann::json GlobalFunctionsJson();
// The builder's extras: "colours" (five colour indexes, 0 as drawn), "turns" (eyes, mouth, ears,
// degrees), "undo" (changes the open builder can take back), "undos" and "surprises" (done in
// this process).
nlohmann::json BuilderJson();

}  // namespace app

#pragma once
// Fun names for kept creatures, "Zippy Bubblefoot": a bouncy first name and a two-part family
// name, drawn from the game's seeded generator.
#include <string>

namespace game {

struct CreatureNames {
  // A name; never `avoid` (the one a re-roll replaces).
  static std::string Make(const std::string& avoid = {});
  // How many different names there are.
  static int Count();
};

}  // namespace game

/*
 * Builds a name from three random draws, one per word list, and draws again, up to eight times in
 * all, while the result equals the name to avoid.
 */
#include "game/gallery/CreatureNames.h"

#include <array>

#include "engine/core/random.h"

namespace game {

namespace {

constexpr std::array kFirst = {"Zippy",  "Bouncy", "Giggly", "Wobbly", "Fuzzy",  "Sparky", "Snappy", "Twinkle",
                               "Dizzy",  "Jolly",  "Bubbly", "Wiggly", "Sunny",  "Puffy",  "Loopy",  "Noodle",
                               "Pepper", "Waffle", "Pickle", "Doodle", "Jelly",  "Marble", "Rocket", "Cookie"};
constexpr std::array kFront = {"Bubble", "Noodle", "Wiggle", "Jelly",  "Pickle", "Sparkle", "Puddle", "Twinkle",
                               "Muffin", "Giggle", "Doodle", "Fizzle", "Sprinkle", "Pudding", "Bumble", "Waddle"};
constexpr std::array kBack = {"foot", "nose", "toes",  "paws",   "belly", "whiskers", "ears", "socks",
                              "cheeks", "tail", "boots", "bottom", "hop",   "wink",     "snout", "fluff"};

template <class List>
const char* Pick(const List& list) {
  // Relies on the integer Range leaving out its upper bound: for the 24 words of kFirst, index 24
  // would be past the end.
  return list[size_t(zn::Random::Range(0, int(list.size())))];
}

}  // namespace

std::string CreatureNames::Make(const std::string& avoid) {
  std::string name;
  // A handful of draws is plenty: two names in a row are the same once in thousands.
  for (int tries = 0; tries < 8 && (name.empty() || name == avoid); ++tries) {
    // Separate statements fix the order of the draws: back, front, first. Changing it changes the
    // names a given seed yields.
    std::string back = Pick(kBack);
    std::string front = Pick(kFront);
    name = std::string(Pick(kFirst)) + " " + front + back;
  }
  return name;
}

// 24 * 16 * 16 = 6144 combinations.
int CreatureNames::Count() { return int(kFirst.size() * kFront.size() * kBack.size()); }

}  // namespace game

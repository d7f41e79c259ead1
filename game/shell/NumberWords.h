#pragma once
// Whole numbers in words, in each language the game speaks: the parents' gate writes its sums
// out for the grown-up who reads more easily than a child.
#include <string>

namespace game {

// "seventy-two", "yetmiş iki", "setenta y dos", "soixante-douze", "zweiundsiebzig",
// "setenta e dois"; 0 to 99 in every language (English to 199). Other numbers and languages:
// the digits.
std::string NumberInWords(int n, const std::string& language);

}  // namespace game

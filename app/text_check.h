#pragma once
// Whether the texts of the screen fit and speak the player's language: the state's "texts"
// section, which scenario files check with `expect texts.faults == []`.
#include <nlohmann/json.hpp>

namespace app {

// The texts of the open scene that show (with `include_hidden`, those waiting in hidden panels
// too), at this screen's size:
//   shown        how many there are
//   cut          those that had to shrink below half their size to fit (or could not fit at all)
//   untranslated those still in English where another language is spoken
//   faults       both, in words
//   smallest     the smallest share of its size a text was drawn at (1: none had to shrink)
nlohmann::json CheckTexts(bool include_hidden = false);
// Half its size is as small as a text may get and still be read easily.
inline constexpr float kSmallestReadableShare = 0.5f;

}  // namespace app

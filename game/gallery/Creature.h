#pragma once
// A creature the child kept: everything the dance needs to bring it back (the chosen parts,
// where the face parts sit, their size, mirror, turn and colour, the background and the dance),
// its fun name, and its place in the gallery. Stored as one small JSON file.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace game {

struct Creature {
  static constexpr int kFormat = 1;
  static constexpr const char* kKind = "zandrimo-creature";

  // One face part: eyes, mouth or ears.
  struct FacePart {
    zn::Vec3 place{-10, -10, -10};  // as the builder's hand-off records it
    float scale = 1;
    bool mirror = false;
    float turn = 0;  // degrees
  };

  std::string id;    // the file name without ".json"; not stored inside the file
  std::string name;  // "Zippy Bubblefoot"
  int64_t order = 0;  // higher is newer
  // The highest place a creature file may hold: far beyond any gallery's count, and far from
  // the end of the range the next place is counted in. (The gallery renumbers before it.)
  static constexpr int64_t kMaxOrder = int64_t(1) << 40;
  int64_t savedAt = 0;  // seconds since 1970, for people reading the file
  std::array<int, 5> parts{-1, -1, -1, -1, -1};  // character index per part type, -1 none
  std::array<int, 5> colours{};                 // colour per part type, 0 as drawn
  std::array<FacePart, 3> face;                 // eyes, mouth, ears
  int background = 0;
  int dance = 3;

  // The creature now in GameInfo (what the dance shows), with its dance.
  static Creature FromGame(int dance);
  // Puts the creature into GameInfo as the builder's hand-off would leave it, with the parts
  // that may not be used (locked, or unknown to this game) left out.
  void ToGame() const;

  // Parts that cannot be used now: a character index this game does not have, or a part whose
  // number stands in a lock list again. The part types, as a mask (bit t).
  int UnusableParts() const;

  std::string ToJson() const;
  // nullopt (with the reason) when the text is not a creature; `foreign` then tells a file of
  // some other kind from a creature file that is damaged. Values of the right kind but out of
  // range are brought into range (each with a note in `fixes`).
  static std::optional<Creature> FromJson(std::string_view text, std::string* why = nullptr,
                                          std::string* fixes = nullptr, bool* foreign = nullptr);
};

}  // namespace game

#pragma once
// The layers of a character object, named as the art names them: the four face layers in the
// order of the part types (head, eyes, mouth, ears), then the six layers of the body.
#include <array>
#include <string>

namespace game {

inline const std::array<std::string, 10> kCharacterLayers{"kafa",    "goz",   "agiz",  "kulak",     "sol-kol",
                                                          "sag-kol", "govde", "kalca", "sol-bacak", "sag-bacak"};
// Indexes of the face layers in that list, which are also their part types.
inline constexpr int kHeadLayer = 0, kEyesLayer = 1, kMouthLayer = 2, kEarsLayer = 3;
// The face layers and the body's, as the builder's steps walk them.
inline const std::array<std::string, 4> kFaceLayers{kCharacterLayers[0], kCharacterLayers[1], kCharacterLayers[2],
                                                    kCharacterLayers[3]};
inline const std::array<std::string, 6> kBodyLayers{kCharacterLayers[4], kCharacterLayers[5], kCharacterLayers[6],
                                                    kCharacterLayers[7], kCharacterLayers[8], kCharacterLayers[9]};

}  // namespace game

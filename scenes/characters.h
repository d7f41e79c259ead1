#pragma once
// The fifteen pre-drawn characters "Character0" … "Character14", built from
// Characters/<i>/layers.json, each with its ten named layer children and every renderer off.
#include <array>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/common/CharacterLayers.h"
#include "game/config.h"

namespace scenes::kit {

inline constexpr int kCharacterCount = game::config::kCharacterCount;
inline const std::array<std::string, 10>& kLayerNames = game::kCharacterLayers;
// How far the builder's layers sit below the dance scene's (the hand-off adds it back).
inline constexpr float kBuilderLayerDrop = 0.945f;

struct CharacterOptions {
  // Builder: face parts ("goz", "agiz", "kulak") get a switched-off box collider, a Dragger and a
  // placement record, and every layer sits kBuilderLayerDrop lower.
  bool builder = false;
  // Dance: an Animator on the root (its head-animation node is the "kafa" layer).
  bool dance = false;
  int sorting_base = 0;  // added to every layer's sorting order
};

zn::GameObject* BuildCharacter(int index, zn::Transform* parent, const CharacterOptions& options);
// All fifteen, in index order, under `parent`.
std::vector<zn::GameObject*> BuildCharacters(zn::Transform* parent, const CharacterOptions& options);

}  // namespace scenes::kit

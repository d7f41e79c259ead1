/*
 * Builds the dancing creature from the choices held in GameInfo and keeps its source characters in
 * one dance. Awake first stands the characters on the common point and gives them their
 * controller, then switches on the chosen layers, colours them and hangs the face parts on the
 * head nodes. One index finds both a character in psbObjects and its head in Animasyon_kafalar, so
 * the two lists must keep the same order. Later dance changes swap only the controllers; the
 * assembled parts stay as they are.
 */
#include "game/dance/IntializeSelectedParts.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/PartColours.h"
#include "game/fitting/DanceStage.h"
#include "game/state/GameInfo.h"

namespace game {

namespace {

zn::Renderer* FirstRenderer(zn::Transform* layer) {
  return layer ? layer->gameObject()->GetComponentInChildren<zn::Renderer>(true) : nullptr;
}

void SwitchOn(zn::Transform* layer) {
  if (zn::Renderer* r = FirstRenderer(layer)) r->SetEnabled(true);
}

// The colour the builder gave part type t; a value no builder writes is drawn as drawn.
int ColourOf(int t) {
  int colour = GameInfo::Selected_Colours[size_t(t)];
  if (PartColours::Valid(colour)) return colour;
  zn::Log::Error("Dance: colour " + std::to_string(colour) + " of part type " + std::to_string(t) +
                 " is not one of the builder's; drawn as drawn");
  return PartColours::kAsDrawn;
}

// The builder turns a face part by at most 45 degrees either way.
float TurnOf(float turn, int t) {
  constexpr float kMaxTurn = 45;
  if (turn >= -kMaxTurn && turn <= kMaxTurn) return turn;
  zn::Log::Error("Dance: turn " + std::to_string(turn) + " of part type " + std::to_string(t) + " is beyond 45 degrees");
  // NaN fails both comparisons above, so it lands here and becomes 0, as do the infinities; a turn
  // of 60 becomes 45, and -60 becomes -45.
  return !std::isfinite(turn) ? 0.f : (turn < 0 ? -kMaxTurn : kMaxTurn);
}

}  // namespace

void IntializeSelectedParts::Awake() {
  PlaceAndStart();
  ShowChosenParts();
}

void IntializeSelectedParts::SetDance(zn::GameObject* character) {
  // PlayDance wraps by kDanceCount, not by the list's length, so an index past the end of a
  // shorter list leaves the character's present controller alone.
  if (!character || currentAnimatorIndex < 0 || currentAnimatorIndex >= int(animators.size())) return;
  auto* anim = character->GetComponent<zn::Animator>();
  if (anim) anim->SetController(animators[currentAnimatorIndex]);
}

// Only the first five: the others are expected to stand there already with the same dance.
void IntializeSelectedParts::PlaceAndStart() {
  for (int i = 0; i < kPlacedCharacters && i < int(psbObjects.size()); ++i) {
    zn::GameObject* character = psbObjects[i].get();
    if (!character) continue;
    character->transform().SetPosition(zn::MoveTowards(transform().position(), stage::kStandingPoint, 100000.f));
    SetDance(character);
  }
}

void IntializeSelectedParts::ShowChosenParts() {
  for (int t = 0; t < 5; ++t) {
    int c = GameInfo::Selected_Body_Parts[t];
    // -1 means nothing was chosen and is skipped quietly; any other index without a character is
    // logged and costs only this part type.
    if (c == -1) continue;
    if (c < 0 || c >= int(psbObjects.size()) || !psbObjects[c]) {
      zn::Log::Error("Dance: no character object " + std::to_string(c) + " for part type " + std::to_string(t));
      continue;
    }
    zn::Transform& root = psbObjects[c]->transform();
    const int colour = ColourOf(t);
    // The body is six layers, 4 to 9, all from one character and in one colour; types 0 to 3 have
    // a single layer each, at their own index.
    if (t == 4) {
      for (int l = 4; l < 10; ++l) {
        zn::Transform* body_layer = root.Find(targetLayers[l]);
        SwitchOn(body_layer);
        if (body_layer) PartColours::Apply(body_layer->gameObject(), colour);
      }
      continue;
    }
    zn::Transform* layer = root.Find(targetLayers[t]);
    SwitchOn(layer);
    if (!layer) continue;
    PartColours::Apply(layer->gameObject(), colour);
    if (t == 1)
      PlaceFacePart(*layer, c, GameInfo::vectorGoz, GameInfo::oranGoz, TurnOf(GameInfo::turnGoz, t), GameInfo::flipGoz);
    if (t == 2)
      PlaceFacePart(*layer, c, GameInfo::vectorAgiz, GameInfo::oranAgiz, TurnOf(GameInfo::turnAgiz, t),
                    GameInfo::flipAgiz);
    if (t == 3)
      PlaceFacePart(*layer, c, GameInfo::vectorKulak, GameInfo::oranKulak, TurnOf(GameInfo::turnKulak, t),
                    GameInfo::flipKulak);
  }
}

// The vector is local to the layer's own parent (as the builder measured it); re-parenting keeps
// the world placement, so the part shows where the player left it and then follows the head.
void IntializeSelectedParts::PlaceFacePart(zn::Transform& layer, int character, zn::Vec3 local, float ratio,
                                           float turn, bool flip) {
  // Set while the layer still hangs under its own parent: after SetParent these numbers would be
  // read in the head node's space.
  layer.SetLocalPosition(local);
  layer.SetLocalScale({ratio, ratio, 0});
  layer.SetLocalEulerAngles({0, 0, turn});
  if (character < int(Animasyon_kafalar.size()) && Animasyon_kafalar[character])
    layer.SetParent(&Animasyon_kafalar[character]->transform(), true);
  else
    zn::Log::Error("Dance: no head node for character " + std::to_string(character));
  // This toggles the sprite's own flipX, so a second assembly would turn the part back.
  if (flip) {
    if (auto* sr = layer.gameObject()->GetComponentInChildren<zn::SpriteRenderer>(true)) sr->flipX = !sr->flipX;
  }
}

void IntializeSelectedParts::ChangeAnimator() { PlayDance(currentAnimatorIndex + 1); }

void IntializeSelectedParts::PlayDance(int index) {
  // The remainder keeps its sign in C++, hence the second step: -1 stays -1, then becomes 4; 5
  // gives 0 and 7 gives 2.
  currentAnimatorIndex = ((index % kDanceCount) + kDanceCount) % kDanceCount;
  for (const auto& character : psbObjects) SetDance(character.get());
}

}  // namespace game

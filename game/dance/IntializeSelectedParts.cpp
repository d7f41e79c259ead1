#include "game/dance/IntializeSelectedParts.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "game/state/GameInfo.h"

namespace game {

namespace {

zn::Renderer* FirstRenderer(zn::Transform* layer) {
  return layer ? layer->gameObject()->GetComponentInChildren<zn::Renderer>(true) : nullptr;
}

void SwitchOn(zn::Transform* layer) {
  if (zn::Renderer* r = FirstRenderer(layer)) r->SetEnabled(true);
}

}  // namespace

void IntializeSelectedParts::Awake() {
  PlaceAndStart();
  ShowChosenParts();
}

void IntializeSelectedParts::SetDance(zn::GameObject* character) {
  if (!character || currentAnimatorIndex < 0 || currentAnimatorIndex >= int(animators.size())) return;
  auto* anim = character->GetComponent<zn::Animator>();
  if (anim) anim->SetController(animators[currentAnimatorIndex]);
}

// Only the first five: the others are expected to stand there already with the same dance.
void IntializeSelectedParts::PlaceAndStart() {
  const zn::Vec3 stage(0, -3, 0);
  for (int i = 0; i < kPlacedCharacters && i < int(psbObjects.size()); ++i) {
    zn::GameObject* character = psbObjects[i].get();
    if (!character) continue;
    character->transform().SetPosition(zn::MoveTowards(transform().position(), stage, 100000.f));
    SetDance(character);
  }
}

void IntializeSelectedParts::ShowChosenParts() {
  for (int t = 0; t < 5; ++t) {
    int c = GameInfo::Selected_Body_Parts[t];
    if (c == -1) continue;
    if (c < 0 || c >= int(psbObjects.size()) || !psbObjects[c]) {
      zn::Log::Error("Dance: no character object " + std::to_string(c) + " for part type " + std::to_string(t));
      continue;
    }
    zn::Transform& root = psbObjects[c]->transform();
    if (t == 4) {
      for (int l = 4; l < 10; ++l) SwitchOn(root.Find(targetLayers[l]));
      continue;
    }
    zn::Transform* layer = root.Find(targetLayers[t]);
    SwitchOn(layer);
    if (t == 0 || !layer) continue;
    if (t == 1) PlaceFacePart(*layer, c, GameInfo::vectorGoz, GameInfo::oranGoz, GameInfo::flipGoz);
    if (t == 2) PlaceFacePart(*layer, c, GameInfo::vectorAgiz, GameInfo::oranAgiz, GameInfo::flipAgiz);
    if (t == 3) PlaceFacePart(*layer, c, GameInfo::vectorKulak, GameInfo::oranKulak, GameInfo::flipKulak);
  }
}

// The vector is local to the layer's own parent (as the builder measured it); re-parenting keeps
// the world placement, so the part shows where the player left it and then follows the head.
void IntializeSelectedParts::PlaceFacePart(zn::Transform& layer, int character, zn::Vec3 local, float ratio,
                                           bool flip) {
  layer.SetLocalPosition(local);
  layer.SetLocalScale({ratio, ratio, 0});
  if (character < int(Animasyon_kafalar.size()) && Animasyon_kafalar[character])
    layer.SetParent(&Animasyon_kafalar[character]->transform(), true);
  else
    zn::Log::Error("Dance: no head node for character " + std::to_string(character));
  if (flip) {
    if (auto* sr = layer.gameObject()->GetComponentInChildren<zn::SpriteRenderer>(true)) sr->flipX = !sr->flipX;
  }
}

void IntializeSelectedParts::ChangeAnimator() {
  currentAnimatorIndex = (currentAnimatorIndex + 1) % kDanceCount;
  for (const auto& character : psbObjects) SetDance(character.get());
}

}  // namespace game

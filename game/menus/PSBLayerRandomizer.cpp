/*
 * Builds a mixed character by lighting one renderer per layer, each taken from a randomly drawn
 * character object. Start hides all renderers and shows a first draw; Update redraws on a timer
 * and moves each layer's visibility from its old owner to the new one. Both loop over Layers(),
 * which ties a layer's name to its two index fields.
 */
#include "game/menus/PSBLayerRandomizer.h"

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/CharacterLayers.h"

namespace game {

// The pointers lead into this component's own fields, so writing through them changes the
// component, and the list must not outlive it.
std::vector<PSBLayerRandomizer::Layer> PSBLayerRandomizer::Layers() {
  return {{kCharacterLayers[kHeadLayer].c_str(), &secilenKafa, &secilenKafaOnceki},
          {kCharacterLayers[kEyesLayer].c_str(), &secilenGoz, &secilenGozOnceki},
          {kCharacterLayers[kEarsLayer].c_str(), &secilenKulak, &secilenKulakOnceki},
          {kCharacterLayers[kMouthLayer].c_str(), &secilenAgiz, &secilenAgizOnceki}};
}

zn::Renderer* PSBLayerRandomizer::LayerRenderer(int character, const char* layer) const {
  // An index out of range, a lost object or a missing layer gives null, which SetLayerVisible
  // skips; an empty psbObjects therefore shows nothing.
  if (character < 0 || character >= int(psbObjects.size())) return nullptr;
  zn::GameObject* root = psbObjects[size_t(character)].get();
  if (!root) return nullptr;
  zn::Transform* child = root->transform().Find(layer);
  return child ? child->gameObject()->GetComponentInChildren<zn::Renderer>(true) : nullptr;
}

void PSBLayerRandomizer::SetLayerVisible(int character, const char* layer, bool visible) const {
  if (zn::Renderer* r = LayerRenderer(character, layer)) r->SetEnabled(visible);
}

void PSBLayerRandomizer::Start() {
  for (const auto& entry : psbObjects)
    if (zn::GameObject* go = entry.get())
      for (zn::Renderer* r : go->GetComponentsInChildren<zn::Renderer>(true)) r->SetEnabled(false);
  const int n = int(psbObjects.size());
  for (const Layer& layer : Layers()) {
    *layer.latest = *layer.shown = zn::Random::Range(0, n);
    SetLayerVisible(*layer.shown, layer.name, true);
  }
}

void PSBLayerRandomizer::Update() {
  timer += zn::Time::deltaTime;
  if (timer < randomizationInterval) return;
  timer = 0;  // a long frame still makes one tick only
  const int n = int(psbObjects.size());
  for (const Layer& layer : Layers()) {
    *layer.latest = zn::Random::Range(0, n);
    if (*layer.latest == *layer.shown) continue;
    // Hide before the next line overwrites shown: it is the only record of which character's
    // renderer is lit.
    SetLayerVisible(*layer.shown, layer.name, false);
    *layer.shown = *layer.latest;
    SetLayerVisible(*layer.shown, layer.name, true);
  }
  // The counter rises after this test, so ticks 1, 6, 11 and so on recolour: about every 2.5
  // seconds at the default interval.
  if (counter % 5 == 0) {
    float r = zn::Random::value();
    float g = zn::Random::value();
    float b = zn::Random::value();
    if (zn::Image* image = backgroundImage.get()) image->color = zn::Color{r, g, b, 1};
  }
  counter += 1;
}

}  // namespace game

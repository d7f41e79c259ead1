/*
 * Builds the layered character objects that scenes show and, in the builder, drag apart.
 * BuildCharacter makes a root, loads its layout JSON if there is one, and has AddLayer create one
 * child per entry of kLayerNames. Layout values win over the default joints one by one, so a
 * partial layout still gives a complete character. Renderers and face colliders start disabled, so
 * a new character stays invisible until other code enables the chosen layers.
 */
#include "scenes/characters.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "game/builder/Dragger.h"
#include "game/builder/UzuvPozisyonOlcek.h"

namespace scenes::kit {

using namespace game;

namespace {

// The shared skeleton, for characters whose layout file is missing (builds without art).
struct Joint {
  float x, y;
  int order;
};
// Indexed by layer number, so the rows must stay in the order of kLayerNames.
constexpr std::array<Joint, 10> kDefaultJoints{{{0, 2.5f, 10},
                                                {0, 5.0f, 12},
                                                {0, 3.7f, 13},
                                                {0, 5.8f, 8},
                                                {-1.1f, 2.3f, 6},
                                                {1.1f, 2.3f, 6},
                                                {0, 0.3f, 5},
                                                {0, 0.0f, 4},
                                                {-0.6f, -0.2f, 2},
                                                {0.6f, -0.2f, 2}}};
// Collider sizes of the face parts when there is no picture to measure.
constexpr zn::Vec2 kDefaultFaceSize[4] = {{0, 0}, {3.0f, 1.4f}, {2.0f, 1.0f}, {4.0f, 2.0f}};

// Layers 1 to 3 are also the only rows of kDefaultFaceSize that get used; row 0 is a filler that
// keeps the indexes equal.
bool IsFacePart(int layer) { return layer >= 1 && layer <= 3; }

// Returns null when the picture is missing or fails to load. The caller still creates the layer,
// only without a sprite.
std::shared_ptr<zn::Sprite> LayerSprite(int index, const std::string& layer, const nlohmann::json& entry) {
  std::string path = "Characters/" + std::to_string(index) + "/" + layer;
  if (zn::Resources::FileFor(path, ".png").empty()) return nullptr;
  auto texture = zn::Resources::LoadTexture(path);
  if (!texture) return nullptr;
  auto sprite = zn::Sprite::Whole(texture);
  if (entry.contains("pivot") && entry["pivot"].is_array() && entry["pivot"].size() == 2)
    sprite->pivot = {entry["pivot"][0].get<float>(), entry["pivot"][1].get<float>()};
  sprite->name = path;
  return sprite;
}

void AddLayer(zn::GameObject* root, int index, int layer, const nlohmann::json& doc, const CharacterOptions& options) {
  const std::string name = kLayerNames[layer];
  // The document is null without a layout file, and a const JSON object may only be indexed by a
  // key it has, hence the tests first. The empty object makes the later lookups fall through to
  // the defaults.
  nlohmann::json entry = doc.is_object() && doc.contains("layers") && doc["layers"].contains(name)
                             ? doc["layers"][name]
                             : nlohmann::json::object();
  Joint joint = kDefaultJoints[layer];
  if (entry.contains("position") && entry["position"].is_array() && entry["position"].size() == 2) {
    joint.x = entry["position"][0].get<float>();
    joint.y = entry["position"][1].get<float>();
  }
  if (entry.contains("order") && entry["order"].is_number()) joint.order = entry["order"].get<int>();

  zn::GameObject* go = zn::GameObject::Create(name, &root->transform());
  // For example, layer 1 at its default height of 5.0 lands at 4.055 in the builder.
  float y = options.builder ? joint.y - kBuilderLayerDrop : joint.y;
  go->transform().SetLocalPosition({joint.x, y, 0});
  auto* renderer = go->AddComponent<zn::SpriteRenderer>();
  renderer->sprite = LayerSprite(index, name, entry);
  renderer->sortingOrder = options.sorting_base + joint.order;
  renderer->SetEnabled(false);  // only the chosen layers show

  if (options.builder && IsFacePart(layer)) {
    auto* box = go->AddComponent<zn::BoxCollider2D>();
    if (renderer->sprite) {
      // The sprite must be assigned before this point, as the collider takes its size and centre
      // from the renderer's bounds.
      zn::Rect bounds = renderer->LocalBounds();
      box->size = {bounds.width, bounds.height};
      box->offset = bounds.center();
    } else {
      box->size = kDefaultFaceSize[layer];
    }
    box->SetEnabled(false);  // on only while the layer may be dragged
    go->AddComponent<Dragger>();
    go->AddComponent<UzuvPozisyonOlcek>()->BuyutmeOrani = 1;
  }
}

}  // namespace

zn::GameObject* BuildCharacter(int index, zn::Transform* parent, const CharacterOptions& options) {
  zn::GameObject* root = zn::GameObject::Create("Character" + std::to_string(index), parent);
  std::string layout = "Characters/" + std::to_string(index) + "/layers";
  nlohmann::json doc;
  if (!zn::Resources::FileFor(layout, ".json").empty()) doc = zn::Resources::LoadJson(layout);
  for (int layer = 0; layer < int(kLayerNames.size()); ++layer) AddLayer(root, index, layer, doc, options);
  // Added after the loop, once the layer children exist under the root.
  if (options.dance) root->AddComponent<zn::Animator>();
  return root;
}

std::vector<zn::GameObject*> BuildCharacters(zn::Transform* parent, const CharacterOptions& options) {
  std::vector<zn::GameObject*> out;
  out.reserve(kCharacterCount);
  // Element i is the character with index i, so callers may index the result directly.
  for (int i = 0; i < kCharacterCount; ++i) out.push_back(BuildCharacter(i, parent, options));
  return out;
}

}  // namespace scenes::kit

#include "game/builder/SurpriseCreature.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "game/builder/BodyPartSelectOperation.h"
#include "game/builder/BodySelectionManager.h"
#include "game/common/PartColours.h"
#include "game/state/GameInfo.h"

namespace game {

namespace {

// The unlocked parts of step t, as their buttons show them.
std::vector<int> Unlocked(const BodySelectionManager& w, int t) {
  std::vector<int> out;
  zn::GameObject* list = w.contentlist_Objects[size_t(t)].get();
  if (!list) return out;
  for (int i = 0; i < list->transform().childCount(); ++i)
    if (auto* button = list->transform().GetChild(i)->gameObject()->GetComponent<BodyPartSelectOperation>())
      if (!button->Locked() && button->partIndex >= 0 && button->partIndex < int(w.psbObjects.size()))
        out.push_back(button->partIndex);
  return out;
}

// How far each face part may stray from its home place, in the character's units: the eyes a
// little up or down, the mouth a little lower, the ears only up and down (they sit in pairs).
struct Play {
  float dx, dy_lo, dy_hi;
};
constexpr Play kPlay[4] = {{0, 0, 0}, {0.25f, -0.1f, 0.3f}, {0.25f, -0.3f, 0.1f}, {0, -0.12f, 0.18f}};

zn::Rect Bounds(zn::GameObject* layer, zn::Vec3 at, zn::Vec2 scale) {
  auto* sprite = layer ? layer->GetComponentInChildren<zn::SpriteRenderer>(true) : nullptr;
  zn::Rect r = sprite && sprite->sprite ? sprite->LocalBounds() : zn::Rect{-0.5f, -0.5f, 1, 1};
  return {at.x + r.x * scale.x, at.y + r.y * scale.y, r.width * scale.x, r.height * scale.y};
}

bool Overlap(zn::Rect a, zn::Rect b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

}  // namespace

void SurpriseCreature::Start() {
  if (BodySelectionManager* w = manager.get()) fresh_ = creature::Capture(*w);
}

void SurpriseCreature::Update() {
  if (BodySelectionManager* w = manager.get()) highlights_.Update(*w);
}

creature::Creature SurpriseCreature::Draw(const creature::Creature& now) const {
  const BodySelectionManager& w = *manager.get();
  creature::Creature c = now;
  // A few tries for parts unlike the creature shown, so a press always changes something.
  for (int attempt = 0; attempt < 4; ++attempt) {
    for (int t = 0; t < 5; ++t) {
      std::vector<int> parts = Unlocked(w, t);
      c.parts[size_t(t)] = parts.empty() ? -1 : parts[size_t(zn::Random::Range(0, int(parts.size())))];
      c.chosen[size_t(t)] = c.parts[size_t(t)] != -1;
    }
    if (c.parts != now.parts) break;
  }
  for (int t = 0; t < 5; ++t)
    c.colours[size_t(t)] = zn::Random::Range(0, 4) == 0 ? zn::Random::Range(1, PartColours::kCount) : 0;
  for (int t = 1; t <= 3; ++t) PlaceFace(c, t);
  return c;
}

void SurpriseCreature::PlaceFace(creature::Creature& c, int t) const {
  const BodySelectionManager& w = *manager.get();
  const int index = c.parts[size_t(t)];
  const creature::FaceLayer* home = fresh_.Face(index, t);
  creature::FaceLayer* face = c.Face(index, t);
  if (index == -1 || !home || !face) return;
  zn::GameObject* layer = wizard::Layer(w, index, wizard::kTargetLayers[t]);
  // The head the part must stay on, and the eyes it must not cover (the mouth comes after them).
  zn::GameObject* head = wizard::Layer(w, c.parts[0], wizard::kTargetLayers[0]);
  zn::Rect head_box = head ? Bounds(head, head->transform().localPosition(), {1, 1}) : zn::Rect{};
  zn::Rect eyes_box{};
  bool avoid_eyes = false;
  if (t == 2 && c.parts[1] != -1)
    if (const creature::FaceLayer* eyes = c.Face(c.parts[1], 1)) {
      eyes_box = Bounds(wizard::Layer(w, c.parts[1], wizard::kTargetLayers[1]), eyes->position, eyes->scale);
      avoid_eyes = true;
    }

  const Play play = kPlay[t];
  zn::Vec3 at = home->position;
  float scale = 1;
  for (int attempt = 0; attempt < 12; ++attempt) {
    zn::Vec3 try_at = home->position + zn::Vec3{zn::Random::Range(-play.dx, play.dx), zn::Random::Range(play.dy_lo, play.dy_hi), 0};
    float try_scale = zn::Random::Range(0.88f, 1.12f);
    zn::Rect box = Bounds(layer, try_at, {try_scale, try_scale});
    bool on_head = !head || (head_box.Contains(box.center()) && (t == 3 || (box.x >= head_box.x && box.xMax() <= head_box.xMax())));
    if (on_head && !(avoid_eyes && Overlap(box, eyes_box))) {
      at = try_at;
      scale = try_scale;
      break;
    }
  }
  const bool mirrored = zn::Random::Range(0, 3) == 0;
  face->position = at;
  face->scale = {scale, scale};
  face->turn = 0;
  face->flip = mirrored ? !home->flip : home->flip;
  face->ratio = scale;
  c.ratios[size_t(t - 1)] = scale;
  c.flips[size_t(t - 1)] = mirrored;
  c.turns[size_t(t - 1)] = 0;
}

void SurpriseCreature::Roll() {
  BodySelectionManager* w = manager.get();
  if (!w) return;
  creature::Creature c = Draw(creature::Capture(*w));
  creature::Apply(*w, c, 4);
  highlights_.MarkAll();
  // Every step is done: the check marks of all five.
  for (const auto& check : w->checkList) wizard::Show(check, true);
  ++made;
  zn::Log::Info("Surprise creature: head " + std::to_string(c.parts[0]) + ", eyes " + std::to_string(c.parts[1]) +
                ", mouth " + std::to_string(c.parts[2]) + ", ears " + std::to_string(c.parts[3]) + ", body " +
                std::to_string(c.parts[4]));
  if (GameInfo::SoundAcikKapaliBilgisi == 1)
    if (zn::AudioSource* s = sound.get()) s->Play();
  Bounce();
}

// The characters pop up from a little smaller; each step of the tween asks the framing of the
// step shown then, so a step change during the bounce keeps its own size.
void SurpriseCreature::Bounce() {
  BodySelectionManager* w = manager.get();
  zn::Ref<BodySelectionManager> ref(w);
  auto scale_all = [ref](float k) {
    BodySelectionManager* m = ref.get();
    if (!m) return;
    zn::Vec3 frame = GameInfo::Selection_Body_Part == 4 ? wizard::kBodyScale : wizard::kHeadScale;
    for (const auto& character : m->psbObjects)
      if (zn::GameObject* go = character.get()) go->transform().SetLocalScale({frame.x * k, frame.y * k, frame.z});
  };
  auto k = std::make_shared<float>(bounceFrom);
  if (bounce_.IsActive()) bounce_.Kill();  // a press during the bounce starts it again
  scale_all(*k);
  bounce_ = zn::Tweens::To<float>(zn::Ref<zn::Object>(w), [k] { return *k; },
                        [k, scale_all](float v) {
                          *k = v;
                          scale_all(v);
                        },
                        1.f, bounceDuration)
      .SetEase(zn::Ease::OutBack);
}

}  // namespace game

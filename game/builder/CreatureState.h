#pragma once
// A whole creature of the builder as the player sees it: the part of each step and whether the
// step was chosen, the colours, and the place, scale, turn and mirroring of every face layer of
// every character object (a layer keeps them while another part is shown, and shows them again
// when it is chosen again, so all of them belong to the creature). Undo keeps creatures, a
// surprise makes one, and Apply shows one at a step, leaving the builder as the step table of
// its navigation describes it.
#include <array>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/builder/BodyPartSelectOperation.h"
#include "game/builder/Animation_SelectedButton.h"
#include "game/builder/UzuvPozisyonOlcek.h"
#include "game/builder/WizardSteps.h"
#include "engine/ui/graphic.h"
#include "game/state/GameInfo.h"

namespace game {

namespace creature {

struct FaceLayer {
  zn::Vec3 position{};  // local, under the character object
  zn::Vec2 scale{1, 1};
  float turn = 0;
  bool flip = false;
  float ratio = 1;  // the placement record's
  bool operator==(const FaceLayer&) const = default;
};

struct Creature {
  std::array<int, 5> parts{-1, -1, -1, -1, -1};
  std::array<bool, 5> chosen{};
  std::array<int, 5> colours{};
  // Character by character, eyes, mouth and ears: faces[character * 3 + type - 1].
  std::vector<FaceLayer> faces;
  // What the hand-off reads beside the layers, for eyes, mouth and ears.
  std::array<float, 3> ratios{1, 1, 1};
  std::array<bool, 3> flips{};
  std::array<float, 3> turns{};

  // The same to look at (the values the hand-off reads follow the layers).
  bool SameLook(const Creature& o) const {
    return parts == o.parts && chosen == o.chosen && colours == o.colours && faces == o.faces;
  }
  bool Empty() const {
    for (int p : parts)
      if (p != -1) return false;
    return true;
  }
  const FaceLayer* Face(int character, int type) const {
    size_t i = size_t(character) * 3 + size_t(type - 1);
    return type >= 1 && type <= 3 && character >= 0 && i < faces.size() ? &faces[i] : nullptr;
  }
  FaceLayer* Face(int character, int type) {
    return const_cast<FaceLayer*>(static_cast<const Creature*>(this)->Face(character, type));
  }
};

inline zn::SpriteRenderer* Sprite(zn::GameObject* layer) {
  return layer ? layer->GetComponentInChildren<zn::SpriteRenderer>(true) : nullptr;
}

template <class W>
Creature Capture(const W& w) {
  Creature c;
  c.parts = GameInfo::Selected_Body_Parts;
  c.chosen = GameInfo::Selected_List;
  c.colours = GameInfo::Selected_Colours;
  c.ratios = {GameInfo::oranGoz, GameInfo::oranAgiz, GameInfo::oranKulak};
  c.flips = {GameInfo::flipGoz, GameInfo::flipAgiz, GameInfo::flipKulak};
  c.turns = {GameInfo::turnGoz, GameInfo::turnAgiz, GameInfo::turnKulak};
  c.faces.resize(w.psbObjects.size() * 3);
  for (int i = 0; i < int(w.psbObjects.size()); ++i)
    for (int t = 1; t <= 3; ++t) {
      zn::GameObject* layer = wizard::Layer(w, i, wizard::kTargetLayers[t]);
      if (!layer) continue;
      FaceLayer& f = *c.Face(i, t);
      f.position = layer->transform().localPosition();
      f.scale = layer->transform().localScale().xy();
      f.turn = layer->transform().localEulerAngles().z;
      if (auto* sprite = Sprite(layer)) f.flip = sprite->flipX;
      if (auto* record = layer->GetComponent<UzuvPozisyonOlcek>()) f.ratio = record->BuyutmeOrani;
    }
  return c;
}

// The part buttons of step `step` as a press on the button of `index` leaves them (-1: none
// selected: every button in its resting tint, no pulse). The buttons must have started: a list
// not shown yet tints its buttons when it is first shown (see PendingHighlights).
template <class W>
void Highlight(const W& w, int step, int index) {
  zn::GameObject* list = w.contentlist_Objects[step].get();
  if (!list) return;
  for (int i = 0; i < list->transform().childCount(); ++i) {
    zn::GameObject* child = list->transform().GetChild(i)->gameObject();
    auto* button = child->GetComponent<BodyPartSelectOperation>();
    if (!button) continue;
    if (index != -1 && button->partIndex == index) {
      button->OnPointerUpColorOperation();
      return;
    }
  }
  if (index != -1) return;
  for (int i = 0; i < list->transform().childCount(); ++i) {
    zn::GameObject* child = list->transform().GetChild(i)->gameObject();
    auto* button = child->GetComponent<BodyPartSelectOperation>();
    if (!button) continue;
    if (auto* pulse = child->GetComponent<Animation_SelectedButton>()) {
      pulse->StopAnimationAndResetButton();
      pulse->SetEnabled(false);
    }
    if (auto* image = child->GetComponent<zn::Image>()) image->color = button->isLocked ? button->lockColor : button->defaultColor;
  }
}

// After Apply, each part list is lit for its step's part as soon as it shows: a list first shown
// then has buttons that have not started yet, and their start would undo an earlier tint.
class PendingHighlights {
 public:
  void MarkAll() { pending_.fill(true); }
  // Call every frame (Update runs after the buttons of a list just shown have started).
  template <class W>
  void Update(const W& w) {
    for (int t = 0; t < 5; ++t) {
      zn::GameObject* list = w.contentlist_Objects[size_t(t)].get();
      if (!pending_[size_t(t)] || !list || !list->activeInHierarchy()) continue;
      Highlight(w, t, GameInfo::Selected_Body_Parts[size_t(t)]);
      pending_[size_t(t)] = false;
    }
  }

 private:
  std::array<bool, 5> pending_{};
};

// Scrolls the part list of step p so the button of part `index` shows (-1: leaves it).
template <class W>
void BringIntoView(const W& w, int p, int index) {
  zn::GameObject* view = w.BodyPartsScrollView.get();
  zn::GameObject* list = w.contentlist_Objects[size_t(p)].get();
  auto* scroll = view ? view->template GetComponent<zn::ScrollRect>() : nullptr;
  if (!scroll || !list || index < 0) return;
  zn::LayoutAll();
  int count = 0, at = -1;
  for (int i = 0; i < list->transform().childCount(); ++i)
    if (auto* button = list->transform().GetChild(i)->gameObject()->template GetComponent<BodyPartSelectOperation>()) {
      if (button->partIndex == index) at = count;
      ++count;
    }
  if (at >= 0 && count > 1) scroll->SetHorizontalNormalizedPosition(float(at) / float(count - 1));
}

// The builder at step p over the selection in GameInfo: what the navigation's step table says
// for p (lists, buttons, hint, slider, colliders, framing), the body shown only at the body step.
template <class W>
void ShowStep(W& w, int p) {
  const auto& parts = GameInfo::Selected_Body_Parts;
  const auto& chosen = GameInfo::Selected_List;
  wizard::HandToSlider(w, nullptr, false);
  for (int k = 0; k < 5; ++k)
    if (k != p) wizard::Show(w.contentlist_Objects[k], false);
  GameInfo::Selection_Body_Part = p;
  wizard::ShowList(w, p);
  BringIntoView(w, p, parts[p]);
  wizard::SetIndicators(w, p);
  wizard::Show(w.geriButon, p != 0);
  wizard::Show(w.ileriButon, p < 4 && chosen[p]);
  wizard::Show(w.doneButon, p == 4 && chosen[4]);
  wizard::Show(w.DragAndMoveText, wizard::IsFaceStep(p));
  for (int t = 1; t <= 3; ++t)
    if (parts[t] != -1) wizard::SetCollider(wizard::Layer(w, parts[t], wizard::kTargetLayers[t]), t == p);
  if (parts[4] != -1) wizard::SetBodyRenderers(w, parts[4], p == 4);
  if (p == 4)
    wizard::Frame(w, wizard::kBodyScale, wizard::kBodyPoint, w.transform());
  else
    wizard::Frame(w, wizard::kHeadScale, wizard::kHeadPoint, w.transform());
  if (wizard::IsFaceStep(p) && parts[p] != -1) {
    wizard::HandToSlider(w, wizard::Layer(w, parts[p], wizard::kTargetLayers[p]), true);
    wizard::Show(w.ZoomSlider, true);
  } else {
    wizard::Show(w.ZoomSlider, false);
  }
}

// Shows creature `c` at step p in place of the one shown now (the part buttons follow through
// PendingHighlights).
template <class W>
void Apply(W& w, const Creature& c, int p) {
  auto& parts = GameInfo::Selected_Body_Parts;
  for (int t = 0; t < 4; ++t) {
    if (parts[t] == -1) continue;
    zn::GameObject* layer = wizard::Layer(w, parts[t], wizard::kTargetLayers[t]);
    wizard::SetRenderer(layer, false);
    if (t > 0) wizard::SetCollider(layer, false);
  }
  if (parts[4] != -1) wizard::SetBodyRenderers(w, parts[4], false);

  parts = c.parts;
  GameInfo::Selected_List = c.chosen;
  GameInfo::Selected_Colours = c.colours;
  GameInfo::oranGoz = c.ratios[0], GameInfo::oranAgiz = c.ratios[1], GameInfo::oranKulak = c.ratios[2];
  GameInfo::flipGoz = c.flips[0], GameInfo::flipAgiz = c.flips[1], GameInfo::flipKulak = c.flips[2];
  GameInfo::turnGoz = c.turns[0], GameInfo::turnAgiz = c.turns[1], GameInfo::turnKulak = c.turns[2];
  for (int i = 0; i < int(w.psbObjects.size()); ++i)
    for (int t = 1; t <= 3; ++t) {
      zn::GameObject* layer = wizard::Layer(w, i, wizard::kTargetLayers[t]);
      const FaceLayer* f = c.Face(i, t);
      if (!layer || !f) continue;
      layer->transform().SetLocalPosition(f->position);
      layer->transform().SetLocalScale({f->scale.x, f->scale.y, layer->transform().localScale().z});
      layer->transform().SetLocalEulerAngles({0, 0, f->turn});
      if (auto* sprite = Sprite(layer)) sprite->flipX = f->flip;
      if (auto* record = layer->GetComponent<UzuvPozisyonOlcek>()) {
        record->BuyutmeOrani = f->ratio;
        record->DonmeAcisi = f->turn;
      }
    }
  for (int t = 0; t < 4; ++t)
    if (parts[t] != -1) wizard::SetRenderer(wizard::Layer(w, parts[t], wizard::kTargetLayers[t]), true);
  ShowStep(w, p);
}

}  // namespace creature

}  // namespace game

#pragma once
// The step logic shared by the two builder wizards (BodySelectionManager, ContentListManager):
// both carry the same scene fields, so the steps are written once over either of them.
#include <array>
#include <string>

#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "game/builder/PartWobble.h"
#include "game/builder/UzuvPozisyonOlcek.h"
#include "game/builder/ZoomHandler.h"
#include "game/common/CharacterLayers.h"
#include "game/state/GameInfo.h"

namespace game {

namespace wizard {

inline const std::array<std::string, 4>& kTargetLayers = kFaceLayers;
inline const std::array<std::string, 6>& kTargetLayersBeden = kBodyLayers;

inline void Show(const zn::Ref<zn::GameObject>& go, bool on) {
  if (zn::GameObject* o = go.get()) o->SetActive(on);
}

// A button that can be pressed, or one shown dimmed.
inline void SetInteractable(zn::GameObject* go, bool on) {
  if (!go) return;
  if (auto* button = go->GetComponent<zn::Button>()) button->interactable = on;
}

inline bool IsFaceStep(int step) { return step >= 1 && step <= 3; }

inline zn::Renderer* LayerRenderer(zn::GameObject* layer) {
  return layer ? layer->GetComponentInChildren<zn::Renderer>(true) : nullptr;
}
inline void SetRenderer(zn::GameObject* layer, bool on) {
  if (zn::Renderer* r = LayerRenderer(layer)) r->SetEnabled(on);
}
inline void SetCollider(zn::GameObject* layer, bool on) {
  if (!layer) return;
  if (auto* box = layer->GetComponent<zn::BoxCollider2D>()) box->SetEnabled(on);
}

// Layer `name` of character object `index`, or null when the index or the layer is missing.
template <class W>
zn::GameObject* Layer(const W& w, int index, const std::string& name) {
  if (index < 0 || index >= int(w.psbObjects.size())) return nullptr;
  zn::GameObject* character = w.psbObjects[index].get();
  if (!character) return nullptr;
  zn::Transform* t = character->transform().Find(name);
  return t ? t->gameObject() : nullptr;
}

template <class W>
ZoomHandler* Zoom(const W& w) {
  zn::GameObject* go = w.ZoomSlider.get();
  return go ? go->template GetComponent<ZoomHandler>() : nullptr;
}

template <class W>
void HandToSlider(const W& w, zn::GameObject* layer, bool already_chosen) {
  if (ZoomHandler* zoom = Zoom(w)) zoom->SetImageTransform(layer, already_chosen);
}

template <class W>
void SetIndicators(const W& w, int p) {
  for (int k = 0; k < 5; ++k) {
    Show(w.secimAsamasiYesilList[k], k == p);
    Show(w.secimAsamasiBaloncukList[k], k == p);
    Show(w.secimAsamasiBeyazList[k], k != p);
    Show(w.checkList[k], k < p);
  }
}

template <class W>
void SetBodyRenderers(const W& w, int index, bool on) {
  for (const std::string& name : kTargetLayersBeden) SetRenderer(Layer(w, index, name), on);
}

// The two framings of the character objects: head close-up (steps 0–3) and full body (step 4).
template <class W>
void Frame(const W& w, zn::Vec3 scale, zn::Vec3 point, const zn::Transform& from) {
  for (const auto& ref : w.psbObjects)
    if (zn::GameObject* character = ref.get()) {
      character->transform().SetLocalScale(scale);
      character->transform().SetPosition(zn::MoveTowards(from.position(), point, 100000));
    }
}
inline constexpr zn::Vec3 kHeadScale{1.3f, 1.3f, 0}, kHeadPoint{0, -5.4f, 0};
inline constexpr zn::Vec3 kBodyScale{0.95f, 0.95f, 0}, kBodyPoint{0, -1.4f, 0};

// Shows the part list of step p and makes it the scrolling view's content.
template <class W>
void ShowList(const W& w, int p) {
  Show(w.contentlist_Objects[p], true);
  zn::GameObject* view = w.BodyPartsScrollView.get();
  zn::GameObject* list = w.contentlist_Objects[p].get();
  if (view && list)
    if (auto* scroll = view->template GetComponent<zn::ScrollRect>())
      scroll->SetContent(list->template GetComponent<zn::RectTransform>());
}

template <class W>
void Navigate(W& w, int d) {
  const int c = GameInfo::Selection_Body_Part;
  const int p = c + d;
  auto& parts = GameInfo::Selected_Body_Parts;
  auto& chosen = GameInfo::Selected_List;
  const bool p_in = p >= 0 && p < 5;
  const bool c_in = c >= 0 && c < 5;

  HandToSlider(w, nullptr, false);
  if (p == 4) {
    Show(w.ileriButon, false);
    if (chosen[4]) Show(w.doneButon, true);
  } else {
    Show(w.doneButon, false);
  }
  SetIndicators(w, p);
  if (IsFaceStep(c) && parts[c] != -1) SetCollider(Layer(w, parts[c], kTargetLayers[c]), false);
  if (d > 0 && p_in && !chosen[p]) Show(w.ileriButon, false);
  if (p_in && parts[p] == -1) Show(w.ZoomSlider, false);
  if (IsFaceStep(p)) {
    Show(w.DragAndMoveText, true);
  } else {
    Show(w.DragAndMoveText, false);
    Show(w.ZoomSlider, false);
  }
  if (d <= 0 && c == 4) {
    if (parts[4] != -1) SetBodyRenderers(w, parts[4], false);
    Frame(w, kHeadScale, kHeadPoint, w.transform());
  } else if (d > 0 && c == 3) {
    if (parts[4] != -1) SetBodyRenderers(w, parts[4], true);
    Frame(w, kBodyScale, kBodyPoint, w.transform());
  }
  if (c_in) Show(w.contentlist_Objects[c], false);
  GameInfo::Selection_Body_Part = p;
  if (p_in) ShowList(w, p);
  if (p == 4) Show(w.ileriButon, false);
  Show(w.geriButon, p != 0);
  if (p != 4 && p != -1 && p_in && chosen[p]) Show(w.ileriButon, true);
  if (IsFaceStep(p) && parts[p] != -1) {
    zn::GameObject* layer = Layer(w, parts[p], kTargetLayers[p]);
    SetCollider(layer, true);
    HandToSlider(w, layer, true);
    Show(w.ZoomSlider, true);
  }
}

// The turn of the eyes, mouth or ears (step 1, 2 or 3) as the dance scene reads it.
inline void WriteTurn(int step, float degrees) {
  switch (step) {
    case 1: GameInfo::turnGoz = degrees; break;
    case 2: GameInfo::turnAgiz = degrees; break;
    case 3: GameInfo::turnKulak = degrees; break;
    default: break;
  }
}

// Turns a face layer of step `step` to `degrees`, kept with its placement record.
inline void SetTurn(zn::GameObject* layer, int step, float degrees) {
  if (!layer) return;
  layer->transform().SetLocalEulerAngles({0, 0, degrees});
  if (auto* record = layer->GetComponent<UzuvPozisyonOlcek>()) record->DonmeAcisi = degrees;
  WriteTurn(step, degrees);
}

inline void SetFlipXValues(bool flip) {
  switch (GameInfo::Selection_Body_Part) {
    case 1: GameInfo::flipGoz = flip; break;
    case 2: GameInfo::flipAgiz = flip; break;
    case 3: GameInfo::flipKulak = flip; break;
    default: break;
  }
}

// The choice of a head, eyes, mouth or ears (after the selection sound, if any).
template <class W>
void ChoosePart(W& w, int s) {
  const int c = GameInfo::Selection_Body_Part;
  if (c < 0 || c > 3) return;  // only the head and face steps choose through here
  auto& parts = GameInfo::Selected_Body_Parts;
  const int prev = parts[c];
  Show(w.ileriButon, true);
  GameInfo::Selected_List[c] = true;
  if (c == 0) {
    Show(w.geriButon, false);
    Show(w.ileriButon, true);
  } else {
    Show(w.geriButon, true);
    Show(w.ileriButon, true);
    Show(w.ZoomSlider, true);
  }
  if (prev != -1) {
    zn::GameObject* old_layer = Layer(w, prev, kTargetLayers[c]);
    if (c > 0) SetCollider(old_layer, false);
    SetRenderer(old_layer, false);
  }
  parts[c] = s;
  if (s == -1) {
    Show(w.ZoomSlider, false);
    return;
  }
  zn::GameObject* layer = Layer(w, s, kTargetLayers[c]);
  if (c > 0) SetCollider(layer, true);
  SetRenderer(layer, true);
  if (c != 0) HandToSlider(w, layer, false);
  if (c != 0) SetTurn(layer, c, 0);  // a part chosen starts unturned, as it starts unscaled
  if (s == prev && IsFaceStep(c) && layer) {
    // The same part again: mirror it and undo any dragging.
    if (auto* sprite = layer->GetComponentInChildren<zn::SpriteRenderer>(true)) sprite->flipX = !sprite->flipX;
    if (auto* record = layer->GetComponent<UzuvPozisyonOlcek>()) layer->transform().SetPosition(record->IlkPozisyon);
    WobblePart(layer);
    SetFlipXValues(true);
  } else {
    SetFlipXValues(false);
  }
}

template <class W>
void ChooseBody(W& w, int s) {
  auto& parts = GameInfo::Selected_Body_Parts;
  const int step = GameInfo::Selection_Body_Part;
  if (step >= 0 && step < 5) GameInfo::Selected_List[step] = true;
  Show(w.doneButon, true);
  if (s == parts[4]) return;
  if (parts[4] != -1 && step >= 0 && step < 5) SetBodyRenderers(w, parts[step], false);
  parts[4] = s;
  SetBodyRenderers(w, s, true);
}

// Where the player left the eyes, mouth and ears, handed to the dance scene 0.945 higher.
template <class W>
void RecordPlacements(const W& w) {
  zn::Vec3* vectors[4] = {nullptr, &GameInfo::vectorGoz, &GameInfo::vectorAgiz, &GameInfo::vectorKulak};
  for (int t = 1; t <= 3; ++t) {
    int index = GameInfo::Selected_Body_Parts[t];
    if (index == -1) continue;
    zn::GameObject* layer = Layer(w, index, kTargetLayers[t]);
    auto* record = layer ? layer->GetComponent<UzuvPozisyonOlcek>() : nullptr;
    if (!record) continue;
    record->SonKonumHesapla();
    zn::Vec3 at = record->SonPozisyon;
    *vectors[t] = {at.x, at.y + 0.945f, at.z};
  }
}

}  // namespace wizard

}  // namespace game

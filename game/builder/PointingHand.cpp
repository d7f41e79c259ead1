#include "game/builder/PointingHand.h"

#include <algorithm>
#include <cmath>

#include "engine/core/covers.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/builder/BodyPartSelectOperation.h"
#include "game/builder/BodySelectionManager.h"
#include "game/builder/PartListIntro.h"
#include "game/builder/WizardSteps.h"
#include "game/state/GameInfo.h"

namespace game {
namespace {

bool IsFaceStep(int step) { return step >= 1 && step <= 3; }

bool Visible(zn::GameObject* go) { return go && go->activeInHierarchy(); }

// The screen rectangle of a UI object, pixels.
bool ScreenBox(zn::GameObject* go, zn::Vec2* lo, zn::Vec2* hi) {
  auto* rt = go ? go->GetComponent<zn::RectTransform>() : nullptr;
  if (!rt) return false;
  zn::Vec3 c[4];
  rt->GetWorldCorners(c);
  zn::Vec2 a = zn::WorldToScreen(zn::Camera::main(), c[0]).xy(), b = zn::WorldToScreen(zn::Camera::main(), c[2]).xy();
  *lo = {std::min(a.x, b.x), std::min(a.y, b.y)};
  *hi = {std::max(a.x, b.x), std::max(a.y, b.y)};
  return true;
}

// The first part of the list a child can take now, wholly in view: a free one, else any.
zn::GameObject* PartToTap(zn::GameObject* list, zn::GameObject* view) {
  zn::Vec2 vlo, vhi;
  if (!list || !ScreenBox(view, &vlo, &vhi)) return nullptr;
  zn::GameObject* any = nullptr;
  for (const auto& child : list->transform().children()) {
    zn::GameObject* part = child.get();
    zn::Vec2 lo, hi;
    if (!Visible(part) || !ScreenBox(part, &lo, &hi)) continue;
    if (lo.x < vlo.x - 1 || hi.x > vhi.x + 1) continue;
    auto* op = part->GetComponent<BodyPartSelectOperation>();
    if (op && !op->isLocked) return part;
    if (!any) any = part;
  }
  return any;
}

}  // namespace

const char* GestureName(PointingHand::Gesture g) {
  switch (g) {
    case PointingHand::Gesture::Tap: return "tap";
    case PointingHand::Gesture::Drag: return "drag";
    case PointingHand::Gesture::None: break;
  }
  return "none";
}

void PointingHand::Start() {
  Hide();
  wait_ = kFirstDelay;
}

void PointingHand::OnDestroy() {
  shown = Gesture::None;
  shownTarget.clear();
}

bool PointingHand::ChooseNext(bool first_visit, Gesture* g, zn::GameObject** target) {
  BodySelectionManager* m = manager.get();
  if (!m) return false;
  const int step = GameInfo::Selection_Body_Part;
  if (step < 0 || step > 4) return false;
  const int part = GameInfo::Selected_Body_Parts[size_t(step)];
  if (part == -1) {
    *g = Gesture::Tap;
    *target = PartToTap(m->contentlist_Objects[size_t(step)].get(), m->BodyPartsScrollView.get());
    return *target != nullptr;
  }
  if (IsFaceStep(step) && !dragged_hint_[step]) {
    zn::GameObject* layer = wizard::Layer(*m, part, kFaceLayers[size_t(step)]);
    auto* box = layer ? layer->GetComponent<zn::BoxCollider2D>() : nullptr;
    if (box && box->enabled()) {
      dragged_hint_[step] = true;
      *g = Gesture::Drag;
      *target = layer;
      return true;
    }
  }
  // The step is done: on to the next one, or to the dance. On a first visit the part is enough.
  if (first_visit) return false;
  zn::GameObject* next = step == 4 ? m->doneButon.get() : m->ileriButon.get();
  if (!Visible(next)) return false;
  *g = Gesture::Tap;
  *target = next;
  return true;
}

bool PointingHand::PointOf(zn::GameObject* target, zn::Vec2* canvas) const {
  zn::RectTransform* h = hand.get();
  zn::RectTransform* parent = h ? h->parentRect() : nullptr;
  if (!target || !parent) return false;
  zn::Vec3 world = target->transform().position();
  if (auto* rt = target->GetComponent<zn::RectTransform>()) {
    zn::Vec3 c[4];
    rt->GetWorldCorners(c);
    world = (c[0] + c[2]) * 0.5f;
  } else if (auto* box = target->GetComponent<zn::BoxCollider2D>()) {
    world = box->WorldCenter();
  }
  zn::Vec2 screen = zn::WorldToScreen(zn::Camera::main(), world).xy();
  return zn::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen, zn::Camera::main(), canvas);
}

void PointingHand::Show(Gesture g, zn::GameObject* target) {
  gesture_ = g;
  target_ = zn::Ref<zn::GameObject>(target);
  target_name_ = target ? target->name() : "";
  time_ = 0;
  if (zn::RectTransform* h = hand.get()) h->gameObject()->SetActive(true);
  Animate();
}

void PointingHand::Hide() {
  gesture_ = Gesture::None;
  target_.reset();
  target_name_.clear();
  if (zn::RectTransform* h = hand.get()) h->gameObject()->SetActive(false);
}

void PointingHand::Update() {
  const int step = GameInfo::Selection_Body_Part;
  const int part = step >= 0 && step < 5 ? GameInfo::Selected_Body_Parts[size_t(step)] : -1;
  bool first_visit = false;
  if (step != step_ || part != part_at_step_) {
    // A new step, or a part just chosen: the next hint comes a moment later.
    if (step != step_ && step >= 0 && step < 5 && !visited_[step]) visited_[step] = first_visit = true;
    step_ = step;
    part_at_step_ = part;
    Hide();
    pending_first_ = first_visit || (IsFaceStep(step) && part != -1 && !dragged_hint_[step]);
    wait_ = pending_first_ ? kFirstDelay : kIdleSeconds;
  }
  // A touch, anything over the builder, or the head list still coming in: no hand, and the wait
  // starts again.
  bool waiting_for_list = listIntro && !listIntro->shown();
  if (zn::Input::pointerHeld() || zn::Input::pointerDownThisFrame() || zn::Covers::Any() || waiting_for_list) {
    if (gesture_ != Gesture::None) Hide();
    wait_ = std::max(wait_, pending_first_ ? kFirstDelay : kIdleSeconds);
    shown = gesture_;
    shownTarget = target_name_;
    return;
  }
  const float dt = zn::Time::deltaTime;
  if (gesture_ != Gesture::None) {
    time_ += dt;
    float period = gesture_ == Gesture::Tap ? kTapPeriod : kDragPeriod;
    int repeats = gesture_ == Gesture::Tap ? kRepeats : kRepeats - 1;
    if (!target_ || !Visible(target_.get()) || time_ >= period * float(repeats)) {
      Hide();
      wait_ = kIdleSeconds;
    } else {
      Animate();
    }
  } else if ((wait_ -= dt) <= 0) {
    Gesture g = Gesture::None;
    zn::GameObject* target = nullptr;
    if (ChooseNext(pending_first_, &g, &target)) Show(g, target);
    pending_first_ = false;
    wait_ = kIdleSeconds;
  }
  shown = gesture_;
  shownTarget = target_name_;
}

// The hand comes in from below and to the right, presses (a little smaller), and lets go; a drag
// presses, slides, lets go. It follows its target, which may move (a list scrolling).
void PointingHand::Animate() {
  zn::RectTransform* h = hand.get();
  zn::Vec2 at;
  if (!h || !PointOf(target_.get(), &at)) return;
  float period = gesture_ == Gesture::Tap ? kTapPeriod : kDragPeriod;
  float t = std::fmod(time_, period) / period;  // 0..1 through one gesture
  auto ease = [](float x) { x = std::clamp(x, 0.f, 1.f); return x * x * (3 - 2 * x); };
  zn::Vec2 offset{0, 0};
  float scale = 1, alpha = 1;
  if (gesture_ == Gesture::Tap) {
    // 0-0.35 come in, 0.35-0.5 press, 0.5-0.65 let go, then rest on the target.
    float in = ease(t / 0.35f);
    offset = zn::Vec2{70, -110} * (1 - in);
    alpha = in;
    if (t > 0.35f && t < 0.65f) scale = 1 - 0.15f * std::sin((t - 0.35f) / 0.3f * 3.14159f);
  } else {
    // 0-0.2 appear, 0.2-0.3 press, 0.3-0.8 slide, 0.8-1 let go and fade.
    alpha = std::min(ease(t / 0.2f), 1 - ease((t - 0.85f) / 0.15f));
    scale = t > 0.2f && t < 0.85f ? 0.86f : 1;
    offset = zn::Vec2{kDragUnits, -kDragUnits * 0.35f} * ease((t - 0.3f) / 0.5f);
  }
  h->SetAnchoredPosition(at + offset);
  h->transform().SetLocalScale({scale, scale, 1});
  if (auto* image = h->gameObject()->GetComponent<zn::Image>()) image->color.a = alpha;
}

}  // namespace game

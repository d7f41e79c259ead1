#include "game/builder/PartListIntro.h"

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "game/builder/Animation_SelectedButton.h"
#include "game/common/Celebrations.h"
#include "game/state/GameInfo.h"

namespace game {

void PartListIntro::Awake() {
  whoosh_ = zn::Ref<zn::AudioSource>(celebrations::AddSound(gameObject(), "Audio/Whoosh"));
}

void PartListIntro::Start() {
  celebrations::Play(whoosh_.get());
  zn::GameObject* parts = list.get();
  if (!parts) {
    shown_ = true;
    onShown.Invoke();
    return;
  }
  float delay = kFirstDelay;
  zn::Ref<PartListIntro> self(this);
  auto children = parts->transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    zn::GameObject* button = children[i].get();
    // Not quite nothing: a button still popping in takes a tap at its middle.
    button->transform().SetLocalScale({kSeed, kSeed, 1});
    zn::Tween pop = zn::DOScale(button->transform(), {1, 1, 1}, kPop).SetEase(zn::Ease::OutBack).SetDelay(delay);
    if (i + 1 == children.size())
      pop.OnComplete([self] {
        if (PartListIntro* intro = self.get()) {
          intro->shown_ = true;
          intro->onShown.Invoke();
        }
      });
    pops_.emplace_back(zn::Ref<zn::GameObject>(button), pop);
    delay += kStagger;
  }
}

void PartListIntro::Update() {
  // A button chosen while it is still popping in takes its own pulse from there.
  for (auto& [button, pop] : pops_) {
    zn::GameObject* go = button.get();
    if (!go || !pop.IsActive()) continue;
    auto* pulse = go->GetComponent<Animation_SelectedButton>();
    if (pulse && pulse->enabled()) {
      pop.Kill();
      if (&pop == &pops_.back().second && !shown_) {
        shown_ = true;
        onShown.Invoke();
      }
    }
  }
  if (zn::GameObject* label = hint.get()) {
    bool wanted = GameInfo::Selection_Body_Part == 0 && GameInfo::Selected_Body_Parts[0] == -1;
    if (label->activeSelf() != wanted) label->SetActive(wanted);
    // A gentle bob, so the eye goes there.
    float s = 1 + 0.04f * std::sin(float(zn::Time::time) * 4.f);
    label->transform().SetLocalScale({s, s, 1});
  }
}

}  // namespace game

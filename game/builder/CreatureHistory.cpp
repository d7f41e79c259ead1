#include "game/builder/CreatureHistory.h"

#include "engine/core/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "game/builder/BodySelectionManager.h"
#include "game/state/GameInfo.h"

namespace game {

void CreatureHistory::Start() {
  BodySelectionManager* w = manager.get();
  if (!w) return;
  last_ = creature::Capture(*w);
  last_step_ = GameInfo::Selection_Body_Part;
  // Start again: every layer as the scene made it, nothing chosen, as drawn.
  empty_ = last_;
  empty_.parts = {-1, -1, -1, -1, -1};
  empty_.chosen = {};
  empty_.colours = {};
  empty_.ratios = {1, 1, 1};
  empty_.flips = {};
  empty_.turns = {};
  started_ = true;
  ShowButtons();
}

void CreatureHistory::Update() {
  if (BodySelectionManager* w = manager.get()) highlights_.Update(*w);
  KeepIfChanged();
  ShowButtons();
}

void CreatureHistory::OnDestroy() { openDepth = 0; }

// A finger still down may be in the middle of a drag, a slide or a pinch: one gesture, one change.
void CreatureHistory::KeepIfChanged() {
  BodySelectionManager* w = manager.get();
  if (!w || !started_ || zn::EventSystem::PressedObject() || zn::EventSystem::GestureActive()) return;
  creature::Creature now = creature::Capture(*w);
  if (now.SameLook(last_)) {
    last_ = now;  // the values the hand-off reads may follow the layers on a step change
    last_step_ = GameInfo::Selection_Body_Part;
    return;
  }
  // Taken back, the creature shows at the step it was made at (a surprise moves to the body).
  kept_.push_back({std::move(last_), last_step_});
  if (kept_.size() > kDepth) kept_.pop_front();
  last_ = std::move(now);
  last_step_ = GameInfo::Selection_Body_Part;
  openDepth = kept_.size();
}

void CreatureHistory::Undo() {
  BodySelectionManager* w = manager.get();
  KeepIfChanged();
  if (!w || kept_.empty()) return;
  Kept back = std::move(kept_.back());
  kept_.pop_back();
  creature::Apply(*w, back.creature, back.step);
  highlights_.MarkAll();
  last_ = creature::Capture(*w);
  last_step_ = back.step;
  openDepth = kept_.size();
  ++undone;
  zn::Log::Info("Builder: undo (" + std::to_string(kept_.size()) + " more to take back)");
}

void CreatureHistory::AskStartAgain() {
  if (GameInfo::Selected_Body_Parts == empty_.parts) return;
  ShowQuestion(true);
}

void CreatureHistory::StartAgain() {
  ShowQuestion(false);
  BodySelectionManager* w = manager.get();
  if (!w) return;
  creature::Apply(*w, empty_, 0);
  highlights_.MarkAll();
  zn::Log::Info("Builder: started again");
}

void CreatureHistory::KeepCreature() { ShowQuestion(false); }

void CreatureHistory::ShowQuestion(bool open) {
  if (zn::GameObject* panel = StartAgainPanel.get()) panel->SetActive(open);
  if (zn::GameObject* characters = CharactersPanel.get()) characters->SetActive(!open);
}

void CreatureHistory::ShowButtons() {
  wizard::SetInteractable(UndoButton.get(), !kept_.empty());
  wizard::SetInteractable(StartAgainButton.get(), GameInfo::Selected_Body_Parts != empty_.parts);
}

}  // namespace game

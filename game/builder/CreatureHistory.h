#pragma once
// Undo and "start again" for the builder. Whenever no finger is down, the creature is compared
// with the last one seen; a change of any kind (a part chosen or mirrored, a drag, a scale, a
// colour, a turn, a surprise, a start again, a part unlocked by a video) keeps the creature from
// before it, up to kDepth of them, and undo shows the last one kept at the step it was shown at.
// Coins and locks are not part of a creature: undo never gives back a coin nor locks a part again.
#include <deque>

#include "engine/core/object.h"
#include "game/builder/CreatureState.h"

namespace game {

class BodySelectionManager;

class CreatureHistory : public zn::Component {
 public:
  zn::Ref<BodySelectionManager> manager;
  zn::Ref<zn::GameObject> UndoButton;
  zn::Ref<zn::GameObject> StartAgainButton;
  zn::Ref<zn::GameObject> StartAgainPanel;  // the yes/no question
  zn::Ref<zn::GameObject> CharactersPanel;  // hidden while the question is open
  static constexpr size_t kDepth = 50;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Takes back the last change to the creature.
  void Undo();
  // Asks whether to throw the creature away and start again.
  void AskStartAgain();
  // The question's answers.
  void StartAgain();
  void KeepCreature();

  // How many changes can be taken back.
  size_t depth() const { return kept_.size(); }
  // For tests and the monkey's checks: undos done in this process, and how many changes the
  // builder now open can take back (0 outside it).
  static inline long undone = 0;
  static inline size_t openDepth = 0;

 private:
  struct Kept {
    creature::Creature creature;
    int step;  // the step it was shown at
  };
  void KeepIfChanged();
  void ShowQuestion(bool open);
  void ShowButtons();
  std::deque<Kept> kept_;
  creature::Creature last_;
  int last_step_ = 0;
  creature::Creature empty_;
  creature::PendingHighlights highlights_;
  bool started_ = false;
};

}  // namespace game

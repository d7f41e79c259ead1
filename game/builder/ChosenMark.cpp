/*
 * Compares the button's part with its step's selection every frame, switching the tick only on a
 * difference.
 */
#include "game/builder/ChosenMark.h"

#include "game/builder/BodyPartSelectOperation.h"
#include "game/state/GameInfo.h"

namespace game {

void ChosenMark::Update() {
  BodyPartSelectOperation* p = part.get();
  zn::GameObject* m = mark.get();
  if (!p || !m) return;
  // Type 1 maps to step 0; type 0 gives -1, hence no tick.
  int step = p->bodyPartType - 1;
  bool chosen = step >= 0 && step < 5 && GameInfo::Selected_Body_Parts[size_t(step)] == p->partIndex;
  if (m->activeSelf() != chosen) m->SetActive(chosen);
}

}  // namespace game

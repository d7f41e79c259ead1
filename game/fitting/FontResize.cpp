/*
 * Multiplies the label's own font size once on Awake; a second run would compound it.
 */
#include "game/fitting/FontResize.h"

#include "engine/ui/graphic.h"
#include "game/state/GameInfo.h"

namespace game {

void FontResize::Awake() {
  if (auto* label = gameObject()->GetComponent<zn::Text>()) label->fontSize = label->fontSize * GameInfo::ScreenRatio;
}

}  // namespace game

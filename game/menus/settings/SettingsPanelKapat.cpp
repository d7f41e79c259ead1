/*
 * Hides one panel and shows the characters again; either reference may be unset and is skipped.
 */
#include "game/menus/settings/SettingsPanelKapat.h"

namespace game {

void SettingsPanelKapat::HandleTouchup() {
  if (zn::GameObject* panel = SettingsPanel.get()) panel->SetActive(false);
  if (zn::GameObject* characters = CharactersPanel.get()) characters->SetActive(true);
}

}  // namespace game

#pragma once
// The prompts' templates and the managers that own them: the rate prompt (any scene can add it;
// the builder does) and the two exit prompts of the home screen.
#include "engine/core/object.h"

namespace game {
class PuanlaPopUp;
class PuanlaManager;
class OyundanCikisPopUp;
class OyundanCikisPopUpInternetli;
class OyundanCikisManager;
class SceneNumberSetter;
}  // namespace game

namespace scenes::prompts {

// Templates: each builds an inactive full-screen prompt root under its parent.
zn::Prefab<game::PuanlaPopUp> RatePrompt();               // "RatePrompt": "PanelArkaPlan", "RateButton"
zn::Prefab<game::OyundanCikisPopUp> ExitPromptOffline();  // "ExitPromptOffline": "PanelArkaPlan", "YesButton", "NoButton"
zn::Prefab<game::OyundanCikisPopUpInternetli> ExitPromptOnline();  // as offline, plus "AppPicture", "OtherAppsButton"

// The object "PuanlaManager" under `canvas` (add it after the scene's other controls so the
// prompt draws over them). With a setter, the setter is wired to it and asks the rate rule each
// time the scene starts.
game::PuanlaManager* AddRatePrompt(zn::Transform* canvas, zn::GameObject* characters_panel, game::SceneNumberSetter* setter);

// The object "ExitPromptManager" under `canvas`, holding both exit prompts.
game::OyundanCikisManager* AddExitPrompts(zn::Transform* canvas, zn::GameObject* characters_panel);

}  // namespace scenes::prompts

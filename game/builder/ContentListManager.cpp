/*
 * Drives the second builder wizard by handing its actions to the same wizard functions and
 * GameInfo state as the first, so both act on one current step and one set of choices.
 */
#include "game/builder/ContentListManager.h"

#include "engine/core/scene.h"
#include "game/builder/WizardSteps.h"
#include "game/state/GameInfo.h"
#include "game/state/SceneTable.h"

namespace game {

void ContentListManager::Awake() {
  // The lists, the hint and the scroll content keep their scene state until the first step.
  HideStepButtons();
}

void ContentListManager::Start() { wizard::SetIndicators(*this, GameInfo::Selection_Body_Part); }

void ContentListManager::OncekiSonraki_ContentAyarla(int ileriGeri) { wizard::Navigate(*this, ileriGeri); }

void ContentListManager::Sec_Vucut_Parca(int secilenKarakterIndex) { wizard::ChoosePart(*this, secilenKarakterIndex); }

void ContentListManager::SecBeden(int secilenKarakterIndex) { wizard::ChooseBody(*this, secilenKarakterIndex); }

void ContentListManager::SetFlipXValues(bool flipValue) { wizard::SetFlipXValues(flipValue); }

void ContentListManager::OpenDanceScene() {
  // Records first, because the positions come from layers of the scene about to be replaced.
  wizard::RecordPlacements(*this);
  zn::SceneManager::LoadScene(SceneName(kDanceScene));
}

}  // namespace game

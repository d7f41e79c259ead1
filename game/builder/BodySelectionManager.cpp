/*
 * Receives the first builder wizard's actions and passes them to the shared wizard functions, with
 * GameInfo holding the current step and choices. Choosing a part or body first plays a sound, if
 * sound is on. Finishing prepares the dance and its music, may show an ad, records the placements
 * and loads the dance scene.
 */
#include "game/builder/BodySelectionManager.h"

#include "engine/core/scene.h"
#include "engine/services/network.h"
#include "game/ads/ReklamManager.h"
#include "game/builder/SoundEffectSelections.h"
#include "game/builder/WizardSteps.h"
#include "game/state/GameInfo.h"
#include "game/state/GlobalFunctions.h"
#include "game/state/SceneTable.h"

namespace game {

void BodySelectionManager::Awake() {
  HideStepButtons();
  // Comes after the hiding, so the refresh of the current step has the last word on the buttons.
  OncekiSonraki_ContentAyarla(0);
}

void BodySelectionManager::Start() { wizard::SetIndicators(*this, GameInfo::Selection_Body_Part); }

void BodySelectionManager::OncekiSonraki_ContentAyarla(int ileriGeri) { wizard::Navigate(*this, ileriGeri); }

void BodySelectionManager::BackToStep(int step) {
  if (step < 0) return;
  while (GameInfo::Selection_Body_Part > step) {
    const int before = GameInfo::Selection_Body_Part;
    OncekiSonraki_ContentAyarla(-1);
    // Ends the loop when a step back leaves the step number unchanged, which would otherwise
    // repeat forever. From step 4 to step 1 the loop runs three times: 3, 2, 1.
    if (GameInfo::Selection_Body_Part >= before) return;
  }
}

void BodySelectionManager::PlaySelectionSound() {
  if (GameInfo::SoundAcikKapaliBilgisi != 1) return;
  if (SoundEffectSelections* sounds = soundEffectSelections.get()) sounds->PlayRandomSound();
}

void BodySelectionManager::Sec_Vucut_Parca(int secilenKarakterIndex) {
  PlaySelectionSound();
  wizard::ChoosePart(*this, secilenKarakterIndex);
}

void BodySelectionManager::Sec_Beden(int secilenKarakterIndex) {
  PlaySelectionSound();
  wizard::ChooseBody(*this, secilenKarakterIndex);
}

void BodySelectionManager::SetFlipXValues(bool flipValue) { wizard::SetFlipXValues(flipValue); }

void BodySelectionManager::OpenDanceScene() {
  GlobalFunctions::GetDanceMuzikNumarasi();
  GameInfo::backgroundChangeCounter = 0;
  // One chance for the interstitial; the scene goes on without waiting for it.
  if (zn::Network::Reachable() && GameInfo::interstitial && GameInfo::interstitial->CanShowAd() &&
      GameInfo::reklamManager)
    GameInfo::reklamManager->ShowAd_Interstial();
  // Must precede the load, while this scene's layers still hold their positions.
  wizard::RecordPlacements(*this);
  zn::SceneManager::LoadScene(SceneName(kDanceScene));
}

}  // namespace game

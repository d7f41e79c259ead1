#pragma once
// The builder's five steps (head, eyes, mouth, ears, body): step buttons, indicators, the part
// list shown, the drag hint and the scale slider; the choices live in GameInfo.
#include "game/builder/BuilderWizard.h"

namespace game {

class SoundEffectSelections;

class BodySelectionManager : public BuilderWizard {
 public:
  zn::Ref<SoundEffectSelections> soundEffectSelections;

  void Awake() override;
  void Start() override;
  // Moves the builder a step forward (1), back (-1), or shows the current one again (0).
  void OncekiSonraki_ContentAyarla(int ileriGeri);
  // A passed step's icon: back to that step, one step at a time as the back button goes. The
  // current step and the steps ahead stay as they are.
  void BackToStep(int step);
  // Puts that character's head, eyes, mouth or ears (the current step) on the creature.
  void Sec_Vucut_Parca(int secilenKarakterIndex);
  // Gives the creature that character's body.
  void Sec_Beden(int secilenKarakterIndex);
  // The creature is done: records where its face parts sit and goes to the dance.
  void OpenDanceScene();

 private:
  void PlaySelectionSound();
  void SetFlipXValues(bool flipValue);
};

}  // namespace game

#pragma once
// A second builder wizard over the same steps and fields, without selection sounds, without a
// refresh at creation, and with a done action that only records the placements and loads "Dance".
#include "game/builder/BuilderWizard.h"

namespace game {

class ContentListManager : public BuilderWizard {
 public:

  void Awake() override;
  void Start() override;
  // Moves a step forward (1), back (-1), or shows the current one again (0).
  void OncekiSonraki_ContentAyarla(int ileriGeri);
  // Puts that character's part of the current step on the creature, silently.
  void Sec_Vucut_Parca(int secilenKarakterIndex);
  // Gives the creature that character's body, silently.
  void SecBeden(int secilenKarakterIndex);
  // Records where the face parts sit and goes to the dance.
  void OpenDanceScene();

 private:
  void SetFlipXValues(bool flipValue);
};

}  // namespace game

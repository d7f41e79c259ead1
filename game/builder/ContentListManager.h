#pragma once
// A second builder wizard over the same steps and fields, without selection sounds, without a
// refresh at creation, and with a done action that only records the placements and loads "Dance".
#include "game/builder/BuilderWizard.h"

namespace game {

class ContentListManager : public BuilderWizard {
 public:

  void Awake() override;
  void Start() override;
  void OncekiSonraki_ContentAyarla(int ileriGeri);
  void Sec_Vucut_Parca(int secilenKarakterIndex);
  void SecBeden(int secilenKarakterIndex);
  void OpenDanceScene();

 private:
  void SetFlipXValues(bool flipValue);
};

}  // namespace game

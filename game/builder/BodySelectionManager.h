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
  void OncekiSonraki_ContentAyarla(int ileriGeri);
  void Sec_Vucut_Parca(int secilenKarakterIndex);
  void Sec_Beden(int secilenKarakterIndex);
  void OpenDanceScene();

 private:
  void PlaySelectionSound();
  void SetFlipXValues(bool flipValue);
};

}  // namespace game

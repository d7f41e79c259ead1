#pragma once
// The builder's five steps (head, eyes, mouth, ears, body): step buttons, indicators, the part
// list shown, the drag hint and the scale slider; the choices live in GameInfo.
#include <array>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace game {

class SoundEffectSelections;

class BodySelectionManager : public zn::Component {
 public:
  zn::Ref<SoundEffectSelections> soundEffectSelections;
  std::vector<zn::Ref<zn::GameObject>> psbObjects;  // by character index
  zn::Ref<zn::GameObject> BodyPartsScrollView;
  std::array<zn::Ref<zn::GameObject>, 5> contentlist_Objects;
  std::array<zn::Ref<zn::GameObject>, 5> secimAsamasiBeyazList;
  std::array<zn::Ref<zn::GameObject>, 5> secimAsamasiYesilList;
  std::array<zn::Ref<zn::GameObject>, 5> secimAsamasiBaloncukList;
  std::array<zn::Ref<zn::GameObject>, 5> checkList;
  zn::Ref<zn::GameObject> ileriButon;
  zn::Ref<zn::GameObject> geriButon;
  zn::Ref<zn::GameObject> doneButon;
  zn::Ref<zn::GameObject> DragAndMoveText;
  zn::Ref<zn::GameObject> ZoomSlider;

  void Awake() override;
  void Start() override;
  void OncekiSonraki_ContentAyarla(int ileriGeri);
  void Sec_Vucut_Parca(int secilenKarakterIndex);
  void Sec_Beden(int secilenKarakterIndex);
  void OpenDanceScene();

 private:
  void PlaySelectionSound();
  void SetFlipXValues(bool flipValue);
  // The layer names of the steps, as the shared step code uses them.
  [[maybe_unused]] const std::array<std::string, 4> targetLayers{"kafa", "goz", "agiz", "kulak"};
  [[maybe_unused]] const std::array<std::string, 6> targetLayersBeden{"sol-kol", "sag-kol", "govde", "kalca", "sol-bacak", "sag-bacak"};
};

}  // namespace game

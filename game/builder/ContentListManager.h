#pragma once
// A second builder wizard over the same steps and fields, without selection sounds, without a
// refresh at creation, and with a done action that only records the placements and loads "Dance".
#include <array>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace game {

class ContentListManager : public zn::Component {
 public:
  std::vector<zn::Ref<zn::GameObject>> psbObjects;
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
  void SecBeden(int secilenKarakterIndex);
  void OpenDanceScene();

 private:
  void SetFlipXValues(bool flipValue);
  // The layer names of the steps, as the shared step code uses them.
  [[maybe_unused]] const std::array<std::string, 4> targetLayers{"kafa", "goz", "agiz", "kulak"};
  [[maybe_unused]] const std::array<std::string, 6> targetLayersBeden{"sol-kol", "sag-kol", "govde", "kalca", "sol-bacak", "sag-bacak"};
};

}  // namespace game

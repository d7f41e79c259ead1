#pragma once
// The scene fields the builder's two step wizards share (BodySelectionManager, and the second
// wizard ContentListManager): the character objects, the part lists, the step indicators and
// buttons, the drag hint and the scale slider. The steps themselves are in WizardSteps.h.
#include <array>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/common/CharacterLayers.h"

namespace game {

class BuilderWizard : public zn::Component {
 public:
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

 protected:
  // The back, forward and done buttons and the slider wait for the first step.
  void HideStepButtons() {
    for (zn::GameObject* go : {geriButon.get(), ileriButon.get(), ZoomSlider.get(), doneButon.get()})
      if (go) go->SetActive(false);
  }
  // The layers the steps choose from: the face layers, then the body's.
  static inline const std::array<std::string, 4>& targetLayers = kFaceLayers;
  static inline const std::array<std::string, 6>& targetLayersBeden = kBodyLayers;
};

}  // namespace game

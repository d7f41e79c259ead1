#pragma once
// The rate prompt: a rate button (and its stars) that opens the game's store page, and a
// background that closes.
#include <vector>

#include "engine/core/object.h"
#include "game/menus/PromptLatch.h"
#include "game/state/GameInfo.h"

namespace game {

class PuanlaPopUp : public zn::Component {
 public:
  zn::Ref<zn::GameObject> kendisi;
  zn::Ref<zn::GameObject> panelArkaPlan;
  zn::Ref<zn::GameObject> puanlaButon;
  zn::Ref<zn::GameObject> puanlaAciklama, puanlaButonText;
  std::vector<zn::Ref<zn::GameObject>> yildizlar;
  zn::Ref<zn::GameObject> CharactersPanel;

  void Awake() override;
  void OnDestroy() override;
  // Shows the prompt, hiding the characters behind it.
  void PanelAc(zn::GameObject* charactersPanel);
  // Closes the prompt and brings the characters back.
  void PanelKapat();
  // The rate button or a star: the store opens behind the parents' gate.
  void PuanlaButonPointerUp();
  // The player rated: remembered for good, and the store page opens.
  void PuanlamaIslemleri();

 private:
  void PuanlaButonAfterGate();
  bool listeners_ = false;
  PromptLatch latch_{&GameInfo::PuanlaPopUpAcik};
};

}  // namespace game

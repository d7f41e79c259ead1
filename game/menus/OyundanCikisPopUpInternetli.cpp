#include "game/menus/OyundanCikisPopUpInternetli.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/resources/resources.h"
#include "engine/ui/graphic.h"
#include "game/menus/OyundanCikisPopUp.h"
#include "game/menus/PointerUp.h"
#include "game/menus/UygulamaReklamResmi.h"
#include "game/state/GameInfo.h"
#include "game/state/SceneTable.h"

namespace game {

void OyundanCikisPopUpInternetli::Awake() {
  if (listeners_) return;
  listeners_ = true;
  menus::AddPointerUp(evetButon.get(), menus::Call(this, &OyundanCikisPopUpInternetli::OyundanCikisYap));
  menus::AddPointerUp(hayirButon.get(), menus::Call(this, &OyundanCikisPopUpInternetli::PanelKapat));
  menus::AddPointerUp(digerUygulamalarButon.get(),
                      menus::Call(this, &OyundanCikisPopUpInternetli::DigerUygulamalarButonPointerUp));
}

void OyundanCikisPopUpInternetli::OnDestroy() { latch_.Release(); }

// A fresh picture each time the prompt is asked for, even when it is open already.
void OyundanCikisPopUpInternetli::PanelAc(zn::GameObject* charactersPanel) {
  RasgeleUygulamaReklamiOlustur();
  if (latch_.Open(kendisi.get(), CharactersPanel, charactersPanel)) menus::HideBanner();
}

void OyundanCikisPopUpInternetli::PanelKapat() {
  if (latch_.Close(kendisi.get(), CharactersPanel)) menus::ShowBanner();
}

void OyundanCikisPopUpInternetli::OyundanCikisYap() { menus::QuitGame(); }

// Leaves for the other-apps screen; the banner stays hidden there.
void OyundanCikisPopUpInternetli::DigerUygulamalarButonPointerUp() {
  zn::SceneManager::LoadScene(SceneName(kOtherAppsScene));
  GameInfo::OyundanCikisPopUpAcikInternetli = false;
  latch_.Release();
  zn::Resources::UnloadUnusedAssets();
}

void OyundanCikisPopUpInternetli::RasgeleUygulamaReklamiOlustur() {
  const int own = GameInfo::UygulamaKendiIndexBilgisi;
  const int count = int(GameInfo::UygulamaPaketAdresleri.size());
  while (true) {
    uygulamalarArray.clear();
    for (int i = 1; i < count; ++i)
      if (i != own) uygulamalarArray.push_back(i);
    if (uygulamalarArray.empty()) {
      // Nothing to advertise: show no picture rather than divide by zero.
      zn::Log::Error("Exit prompt: no other app to show");
      counter = 0;
      ShowPicture(-1);
      return;
    }
    GameInfo::Randomize(uygulamalarArray);
    // A fresh generator of its own for the draw, seeded from the engine's (so seeds repeat).
    int r = zn::Random::Fork().Range(0, 10000);
    rasgeleUygulamaIndexi = uygulamalarArray[size_t(r) % uygulamalarArray.size()];
    if (rasgeleUygulamaIndexi != GameInfo::oncekiRasgeleCikisIndex) break;
    if (++counter > 4) break;  // the fifth draw stands even if it repeats
  }
  GameInfo::oncekiRasgeleCikisIndex = rasgeleUygulamaIndexi;
  counter = 0;
  ShowPicture(rasgeleUygulamaIndexi);
}

void OyundanCikisPopUpInternetli::ShowPicture(int index) {
  UygulamaReklamResmi* picture = uygulamaReklamResmi.get();
  if (!picture) return;
  picture->uygulamaIdBilgisi = index;
  picture->gameObject()->SetActive(index >= 0);
  if (index < 0) return;
  auto sprite = zn::Resources::LoadSprite("Ortak/uygulamaCikisReklamlar/yeniReklam" + std::to_string(index));
  if (auto* image = picture->gameObject()->GetComponent<zn::Image>()) image->sprite = sprite;
  // The image keeps its pixels; only the cache lets go of them.
  if (sprite) zn::Resources::UnloadAsset(sprite->texture);
}

}  // namespace game

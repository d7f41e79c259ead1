/*
 * Fills the list at Start by numbering the app entries, shuffling the numbers and creating a
 * button for each but our own. The number picks the button's picture, address and id alike, so
 * shuffling changes the order without mixing up the apps.
 */
#include "game/menus/UygulamalarContent.h"

#include <string>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/ui/graphic.h"
#include "game/state/GameInfo.h"

namespace game {

void UygulamalarContent::Start() { PrepareUygulamaButon(); }

void UygulamalarContent::PrepareUygulamaButon() {
  const auto& apps = GameInfo::UygulamaPaketAdresleri;
  uygulamalarArray.clear();
  for (int i = 0; i < int(apps.size()); ++i) uygulamalarArray.push_back(i);
  GameInfo::Randomize(uygulamalarArray);
  for (int index : uygulamalarArray) {
    // With own index 1 and a shuffle of 2, 1, 0, buttons 2 and 0 are made. The skipped index stays
    // in the array, so order() still returns it.
    if (index == GameInfo::UygulamaKendiIndexBilgisi) continue;
    auto sprite = zn::Resources::LoadSprite("Ortak/digerUygulamalar/" + std::to_string(index));
    UygulamaButon* button = zn::Instantiate(uygulamaButon, &transform());
    if (!button) continue;
    button->gameObject()->SetName("AppButton" + std::to_string(index));
    // A missing picture leaves the template's plain button: still there, still tappable.
    if (sprite)
      if (auto* image = button->gameObject()->GetComponent<zn::Image>()) image->sprite = sprite;
    button->uygulamaAdres = apps[size_t(index)];
    button->uygulamaResimId = index;
    if (sprite) zn::Resources::UnloadAsset(sprite->texture);
  }
}

}  // namespace game

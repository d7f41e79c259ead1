/*
 * Passes a connectivity request from a component to the scene's InternetManager, found once in
 * Awake; without that object or component, nothing happens.
 */
#include "game/ads/InternetControlLocal.h"

#include "game/ads/InternetManager.h"

namespace game {

void InternetControlLocal::Awake() {
  if (!goInternet) goInternet = zn::GameObject::Find("InternetManager");
}

void InternetControlLocal::InternetKontrolLocal() {
  zn::GameObject* go = goInternet.get();
  if (!go) return;
  if (auto* monitor = go->GetComponent<InternetManager>()) monitor->InternetKontrol2021();
}

}  // namespace game

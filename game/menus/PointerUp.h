#pragma once
// Pop-up parts react to pointer-up listeners added at run time, and hide or show the banner.
#include <functional>
#include <typeinfo>

#include "engine/ui/pointer.h"
#include "game/state/GameInfo.h"

namespace game {

namespace menus {

inline void AddPointerUp(zn::GameObject* go, std::function<void()> fn) {
  if (!go) return;
  auto* listeners = go->GetComponent<zn::PointerListeners>();
  if (!listeners) listeners = go->AddComponent<zn::PointerListeners>();
  // A release reaches only the object that took the press, so the object must take presses.
  if (!listeners->Handles(typeid(zn::IPointerDownHandler))) listeners->AddPointerDown([](const zn::PointerEventData&) {});
  // Only a release over the part itself counts: a finger that slid off lets go of nothing.
  listeners->AddPointerUp([fn = std::move(fn)](const zn::PointerEventData& e) {
    if (e.releasedOnTarget) fn();
  });
}

inline void HideBanner() {
  if (GameInfo::bannerAd) GameInfo::bannerAd->Hide();
}
inline void ShowBanner() {
  if (GameInfo::bannerAd) GameInfo::bannerAd->Show();
}

// A listener that dies with its component does nothing: the callback holds only a weak handle.
template <class T>
std::function<void()> Call(T* self, void (T::*method)()) {
  zn::Ref<T> ref(self);
  return [ref, method] {
    if (T* t = ref.get()) (t->*method)();
  };
}

}  // namespace menus

}  // namespace game

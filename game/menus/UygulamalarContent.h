#pragma once
// The other-apps list: one button per entry of the app list but our own, shuffled every visit.
#include <vector>

#include "engine/core/object.h"
#include "game/menus/UygulamaButon.h"

namespace game {

class UygulamalarContent : public zn::Component {
 public:
  zn::Prefab<UygulamaButon> uygulamaButon;  // the template button

  void Start() override;
  // Fills the list with a button per app, in a fresh order.
  void PrepareUygulamaButon();
  // The apps in the order shown.
  const std::vector<int>& order() const { return uygulamalarArray; }

 private:
  std::vector<int> uygulamalarArray;
};

}  // namespace game

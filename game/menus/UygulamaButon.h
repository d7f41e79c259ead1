#pragma once
// One button of the other-apps screen: opens its entry's store page.
#include <string>

#include "engine/core/object.h"
#include "engine/ui/pointer.h"

namespace game {

class UygulamaButon : public zn::Component {
 public:
  std::string uygulamaAdres;
  int uygulamaResimId = 0;

  void Awake() override;
  // The store opens behind the parents' gate.
  void AdresiAc(const zn::PointerEventData& data);
  // Checks the network before the store opens.
  void InternetKontrol();

 private:
  void AdresiAcAfterGate();
};

namespace menus {
// The other-apps screen's connectivity check: like the monitor's full check, but it keeps the
// banner out of sight and reloads nothing while the network was already known.
void DigerUygulamalarInternetKontrol();
}  // namespace menus

}  // namespace game

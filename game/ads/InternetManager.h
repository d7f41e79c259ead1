#pragma once
// The connectivity monitor: keeps GameInfo::internetVar, destroys the banner when the network
// goes, requests what is missing while it is there, and polls every 301 frames while the game
// believes it is offline; when the platform says the network came or went, it checks at once.
// Lives on the scene object "InternetManager".
#include <cstdint>

#include "engine/core/object.h"

namespace game {

class InternetManager : public zn::Component {
 public:
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool has_focus) override;

  // Start-up check; the argument is not used.
  void InternetKontrol(bool boolControl);
  // Full check.
  void InternetKontrol2021();
  // One step of the offline poll.
  void InternetYokkenInternetKontrolEt();

 private:
  int internetCounter = 0;
  uint64_t networkChangesSeen_ = 0;
};

}  // namespace game

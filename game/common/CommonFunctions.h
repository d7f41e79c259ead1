#pragma once
// The per-scene hub on the object "CommonFunctions": the coin label and every coin change, the
// back key, the dance background and its change counter, the video-for-coins offer, rating,
// and the way home.
#include "engine/core/object.h"
#include "game/ads/InternetControlLocal.h"

namespace game {

class CommonFunctions : public InternetControlLocal {
 public:
  zn::Ref<zn::GameObject> coinAdet;               // Text label of the balance
  zn::Ref<zn::GameObject> danceBackground;        // Image of the dance background (dance scenes)
  zn::Ref<zn::GameObject> WatchAddEarnCoinPanel;  // carries SettingsPanelKapat
  zn::Ref<zn::GameObject> AdIconBackGround;       // "next change needs a video" mark
  zn::Ref<zn::GameObject> exitManager;            // OyundanCikisManager (home scene only)

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetText_CoinAdet();
  void Harca30_CoinAdet();
  void Kazan20_CoinAdet();
  void Kazan50_CoinAdet();
  void Kazan_CoinAdet(int adet);
  void GeriButtonClicked();
  void GeriButtonunuEleAl();
  void BackToHome();
  void InitDanceBackground();
  void ChangeDanceBackground();
  void WatchVideoForCoins();
  // Rating opens the store: it waits behind the parents' gate.
  void RateGame();

  // Boot: the coins a video for coins pays (+25 on the hub that asked).
  static void RegisterRewards();

 private:
  void ChangeCoins(int delta);
  void RateGameAfterGate();
};

}  // namespace game

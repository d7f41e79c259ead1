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

  // Shows the balance on the coin label.
  void SetText_CoinAdet();
  // Spends 30 coins (a coin-locked part).
  void Harca30_CoinAdet();
  // Earns 20 coins.
  void Kazan20_CoinAdet();
  // Earns 25 coins: what a video for coins pays (the name says 50; see docs/glossary.md).
  void Kazan50_CoinAdet();
  // Earns `adet` coins.
  void Kazan_CoinAdet(int adet);
  // The back button: one screen back, or the exit prompt on the home screen.
  void GeriButtonClicked();
  // The back key does what the back button does.
  void GeriButtonunuEleAl();
  // Back to the home screen with a fresh creature.
  void BackToHome();
  // Shows the current dance background.
  void InitDanceBackground();
  // The next dance background; the video mark shows once the free changes are used.
  void ChangeDanceBackground();
  // Offers a video that pays 25 coins.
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

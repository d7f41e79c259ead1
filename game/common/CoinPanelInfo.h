#pragma once
// The coin panel says why it is there in pictures and digits: the coins the player has and,
// while that is less than a coin-locked part costs, the price beside it; the panel's video
// button shows what a video pays. Refreshed each time the panel opens.
#include "engine/core/object.h"

namespace zn {
class Text;
}

namespace game {

class CoinPanelInfo : public zn::Component {
 public:
  static constexpr int kPartPrice = 30;   // what Harca30_CoinAdet takes for a locked part
  static constexpr int kVideoCoins = 25;  // what Kazan50_CoinAdet pays for a video

  zn::Ref<zn::Text> balanceLabel;    // the player's coins
  zn::Ref<zn::GameObject> priceChip;  // the price of a part, shown while the coins are too few

  void OnEnable() override { Refresh(); }
  // Shows the player's coins and, while too few, the price of a part.
  void Refresh();
};

}  // namespace game

/*
 * Writes the balance from GameInfo and compares it with kPartPrice: 29 coins show the price, 30
 * hide it.
 */
#include "game/common/CoinPanelInfo.h"

#include <string>

#include "engine/ui/graphic.h"
#include "game/state/GameInfo.h"

namespace game {

void CoinPanelInfo::Refresh() {
  if (zn::Text* label = balanceLabel.get()) label->SetText(std::to_string(GameInfo::CoinAdetBilgisi));
  if (zn::GameObject* chip = priceChip.get()) chip->SetActive(GameInfo::CoinAdetBilgisi < kPartPrice);
}

}  // namespace game

/*
 * Keeps a table from reward kind to payment function, while the reward asked for lives in
 * GameInfo. Ask records kind and target, and PayDue looks the kind up, clears the request and runs
 * the payment.
 */
#include "game/ads/Rewards.h"

#include <map>
#include <string>

#include "engine/core/log.h"
#include "game/state/GameInfo.h"

namespace game {
namespace {

std::map<RewardKind, Rewards::Payment>& Payments() {
  // Created on first use, so registering works even during static initialisation.
  static std::map<RewardKind, Rewards::Payment> payments;
  return payments;
}

}  // namespace

void Rewards::Register(RewardKind kind, Payment pay) { Payments()[kind] = std::move(pay); }

void Rewards::Ask(RewardKind kind, zn::GameObject* target) {
  GameInfo::OdulTip = int(kind);
  GameInfo::OdulIcinNesne = zn::Ref<zn::GameObject>(target);
}

RewardKind Rewards::Asked() { return RewardKind(GameInfo::OdulTip); }

void Rewards::Drop() { Ask(RewardKind::Paid, nullptr); }

void Rewards::PayDue() {
  int type = GameInfo::OdulTip;
  auto payment = Payments().find(RewardKind(type));
  if (payment == Payments().end()) return;
  zn::Ref<zn::GameObject> target = GameInfo::OdulIcinNesne;
  // Cleared before paying, after the target is copied: the same request cannot pay twice, and a
  // new one made inside the payment survives.
  Drop();
  zn::GameObject* go = target.get();
  if (!go) {
    zn::Log::Info("Reward " + std::to_string(type) + " not paid: its target is gone.");
    return;
  }
  Payment pay = payment->second;  // a payment may register others
  if (pay(*go))
    zn::Log::Info("Reward " + std::to_string(type) + " paid on " + go->name() + ".");
  else
    zn::Log::Error("Reward " + std::to_string(type) + " not paid: " + go->name() + " cannot take it.");
}

}  // namespace game

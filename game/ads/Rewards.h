#pragma once
// What a rewarded video (or a share) pays, by kind. A component that asks for a reward records
// its kind and target (GameInfo.OdulTip and OdulIcinNesne) and shows the video; when the video
// pays out, the reward poller pays the due reward through this table. The subsystems that ask
// for rewards register what paying them does, so the ads know nothing of builder or dance.
#include <functional>

#include "engine/core/object.h"

namespace game {

// The numbers are those GameInfo.OdulTip holds (and scenario files and dumps show).
enum class RewardKind : int {
  Paid = -1,           // the last reward was paid, or dropped
  None = 0,            // nothing asked for yet
  Coins = 1,           // a video watched for coins: +25 on the hub
  UnlockPart = 2,      // a video-locked part, unlocked for good and selected
  NextDance = 3,       // the dance scene's next dance
  NextBackground = 4,  // the next background; the paid change starts the free changes again
  ShareCoins = 5,      // back from a share: +15
  ShareRunning = 50,   // a share in progress: nothing due until the game has the focus again
};

class Rewards {
 public:
  // Pays one kind on its target: false when the target cannot take it.
  using Payment = std::function<bool(zn::GameObject& target)>;
  // Boot registers each payable kind once (a second registration replaces the first).
  static void Register(RewardKind kind, Payment pay);
  // The usual payment: `method` of the target's component T (none there: not paid).
  template <class T>
  static void Register(RewardKind kind, void (T::*method)()) {
    Register(kind, [method](zn::GameObject& target) {
      T* component = target.GetComponent<T>();
      if (component) (component->*method)();
      return component != nullptr;
    });
  }

  // The reward the next payout brings, and on which object.
  static void Ask(RewardKind kind, zn::GameObject* target);
  // What the next payout brings.
  static RewardKind Asked();
  // Forgets the reward asked for, paying nothing.
  static void Drop();
  // Pays the reward asked for, once: a kind without a payment (none asked, already paid, a
  // share still running) pays nothing and stays as it is. A log line tells what happened.
  static void PayDue();
};

}  // namespace game

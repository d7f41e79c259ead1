// GameInfo::DoNecessaryJobAfterReward: turns a due reward into what the player was promised.
// Runs on the main thread only, from the reward poller.
#include <string>

#include "engine/core/log.h"
#include "game/builder/BodyPartSelectOperation.h"
#include "game/common/CommonFunctions.h"
#include "game/dance/ButtonManager_DanceScene.h"
#include "game/state/GameInfo.h"

namespace game {

namespace {

// The action of one reward type on its target. False when the target lacks the component.
bool RunRewardAction(int type, zn::GameObject& target) {
  switch (type) {
    case 1:  // video for coins: +25 on the hub
      if (auto* hub = target.GetComponent<CommonFunctions>()) {
        hub->Kazan50_CoinAdet();
        return true;
      }
      return false;
    case 2:  // a video-locked part: unlocked for good and selected
      if (auto* part = target.GetComponent<BodyPartSelectOperation>()) {
        part->UnlockLockedPart();
        return true;
      }
      return false;
    case 3:  // next dance
      if (auto* dance = target.GetComponent<ButtonManager_DanceScene>()) {
        dance->ChangeDance();
        return true;
      }
      return false;
    case 4:  // next background; the paid change starts the free changes again
      if (auto* dance = target.GetComponent<ButtonManager_DanceScene>()) {
        GameInfo::backgroundChangeCounter = 0;
        dance->ChangeBackground();
        return true;
      }
      return false;
    case 5:  // back from a share: +15 on the hub the dance manager points at
      if (auto* dance = target.GetComponent<ButtonManager_DanceScene>())
        if (zn::GameObject* hub_object = dance->commonFunctions.get())
          if (auto* hub = hub_object->GetComponent<CommonFunctions>()) {
            hub->Kazan_CoinAdet(15);
            return true;
          }
      return false;
    default:
      return false;
  }
}

}  // namespace

void GameInfo::DoNecessaryJobAfterReward() {
  int type = OdulTip;
  // 0 none yet, -1 paid already, 50 a share in progress: nothing to pay, nothing to clear.
  if (type < 1 || type > 5) return;
  zn::Ref<zn::GameObject> target = OdulIcinNesne;
  OdulTip = -1;
  OdulIcinNesne.reset();
  zn::GameObject* go = target.get();
  if (!go) {
    zn::Log::Info("Reward " + std::to_string(type) + " not paid: its target is gone.");
    return;
  }
  if (RunRewardAction(type, *go))
    zn::Log::Info("Reward " + std::to_string(type) + " paid on " + go->name() + ".");
  else
    zn::Log::Error("Reward " + std::to_string(type) + " not paid: " + go->name() + " cannot take it.");
}

}  // namespace game

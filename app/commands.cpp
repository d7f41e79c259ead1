/*
 * Passes control to each feature's installer in turn, and those fill the static registries of
 * ScenarioRunner and StateDump; a command whose installer is not called here stays unknown to
 * ScenarioRunner::FindCommand.
 */
#include "app/commands.h"

#include "app/ads_commands.h"
#include "app/keep_commands.h"
#include "app/layout_commands.h"
#include "app/life_commands.h"
#include "app/gate_commands.h"
#include "app/offer_commands.h"
#include "app/presentation_commands.h"
#include "app/scenario.h"
#include "app/share_commands.h"
#include "app/touch_commands.h"

namespace app {

void InstallAllCommands() {
  InstallCoreCommands();
  InstallPresentationCommands();
  InstallAdsCommands();
  InstallShareCommands();
  InstallKeepCommands();
  InstallGateCommands();
  InstallOfferCommands();
  InstallLayoutCommands();
  InstallTouchCommands();
  InstallLifeCommands();
}

}  // namespace app

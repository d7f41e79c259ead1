#include "app/offer_commands.h"

#include <string>

#include "app/scenario.h"
#include "game/ads/VideoOffer.h"

namespace app {
namespace {

const char* kUsage = "usage: offer yes | offer no";

std::string Check(const ScriptLine& l) {
  if (l.words.size() == 2 && (l.words[1] == "yes" || l.words[1] == "no")) return {};
  return kUsage;
}

std::string Run(ScenarioRunner& r, const ScriptLine& l) {
  if (!game::VideoOffer::IsOpen()) return "offer " + l.words[1] + ": no video offer is open";
  game::VideoOffer::Answer(l.words[1] == "yes");
  // What the answer starts happens in this frame, as after a tap.
  r.Frames(1);
  return {};
}

}  // namespace

void InstallOfferCommands() { ScenarioRunner::AddCommand("offer", {kUsage, Check, Run}); }

}  // namespace app

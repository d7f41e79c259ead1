/*
 * Lets a scenario script, the state dump and a desktop keyboard drive the same static AdNetwork.
 * InstallAdsCommands hands the registries Check, Run and AdsJson; Check judges the wording of a
 * line and Run then acts on it, each answering with an empty string for success or the message to
 * report. AdsJson only reads, so a dump taken after a command shows its effect.
 */
#include "app/ads_commands.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/game_app.h"
#include "app/scenario.h"
#include "app/state_dump.h"
#include "engine/ads/mobile_ads.h"
#include "engine/core/log.h"
#include "engine/platform/keys.h"
#include "game/state/GameInfo.h"

namespace app {
namespace {

using zn::AdFormat;
using zn::AdNetwork;

// A destroyed banner can still be held by the pointer, so both count as "none". The monkey's
// banner check compares with "shown", so these words are a contract.
std::string BannerState() {
  const auto& banner = game::GameInfo::bannerAd;
  if (!banner || banner->IsDestroyed()) return "none";
  return banner->IsShowing() ? "shown" : "hidden";
}

std::string FullScreenState() {
  auto shown = AdNetwork::ShownFormat();
  if (!shown) return "none";
  return *shown == AdFormat::Rewarded ? "rewarded" : "interstitial";
}

nlohmann::json AdsJson() {
  nlohmann::json j;
  j["banner"] = BannerState();
  // Two numbers in braces become a JSON array, so a 320 by 50 banner gives [320,50].
  if (const auto& b = game::GameInfo::bannerAd; b && !b->IsDestroyed()) j["bannerSize"] = {b->size().width, b->size().height};
  j["fullscreen"] = FullScreenState();
  // Present only while a full-screen ad shows, rounded to hundredths: 4.567 becomes 4.57.
  if (AdNetwork::ShownFormat()) j["closeIn"] = std::round(AdNetwork::SecondsUntilClose() * 100) / 100;
  j["loads"] = {{"banner", AdNetwork::LoadsStarted(AdFormat::Banner)},
                {"interstitial", AdNetwork::LoadsStarted(AdFormat::Interstitial)},
                {"rewarded", AdNetwork::LoadsStarted(AdFormat::Rewarded)}};
  j["inFlight"] = AdNetwork::LoadsInFlight();
  j["clicks"] = AdNetwork::Clicks();
  j["fill"] = AdNetwork::Fill();
  return j;
}

// Accepts plain decimals from 0 to 60 and leaves *out alone on failure. The character test keeps
// out forms strtod would take, such as "1e3" or "inf"; "1.2.3" passes it but strtod stops after
// "1.2", so the end test refuses it.
bool ParseLatency(const std::string& word, double* out) {
  if (word.empty() || word.size() > 8 || word.find_first_not_of("0123456789.") != std::string::npos) return false;
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  if (end != word.c_str() + word.size() || v < 0 || v > 60) return false;
  *out = v;
  return true;
}

const char* kUsage = "usage: ads fill on|off | ads finish | ads close | ads latency S|default | ads showfail";

std::string Check(const ScriptLine& l) {
  const auto& w = l.words;
  if (w.size() == 3 && w[1] == "fill" && (w[2] == "on" || w[2] == "off")) return {};
  if (w.size() == 2 && (w[1] == "finish" || w[1] == "close" || w[1] == "showfail")) return {};
  double s;
  if (w.size() == 3 && w[1] == "latency" && (w[2] == "default" || ParseLatency(w[2], &s))) return {};
  return kUsage;
}

// Indexes w[1] and w[2] without testing the size, so the line must have passed Check.
std::string Run(ScenarioRunner& r, const ScriptLine& l) {
  const auto& w = l.words;
  if (w[1] == "fill") {
    AdNetwork::SetFill(w[2] == "on");
  } else if (w[1] == "latency") {
    double s = 0;
    if (w[2] == "default")
      AdNetwork::SetLatency(std::nullopt);
    else if (ParseLatency(w[2], &s))
      AdNetwork::SetLatency(s);
  } else if (w[1] == "showfail") {
    AdNetwork::FailNextShow();
  } else {
    // Only finish and close are left here; both report false when there is no ad to end.
    bool done = w[1] == "finish" ? AdNetwork::FinishShown() : AdNetwork::CloseShown();
    if (!done) return "ads " + w[1] + ": no full-screen ad is showing";
    // Its events arrive with the next frame's queue.
    r.Frames(1);
  }
  return {};
}

// The same controls on the desktop keyboard.
void BindDebugKeys() {
  zn::Keys::Bind("F2", "Ads: finish the shown ad (impression, reward, close)", [] { AdNetwork::FinishShown(); });
  zn::Keys::Bind("F3", "Ads: close the shown ad before its impression", [] { AdNetwork::CloseShown(); });
  zn::Keys::Bind("F4", "Ads: switch the ad network's fill on or off", [] {
    AdNetwork::SetFill(!AdNetwork::Fill());
    zn::Log::Info(std::string("Ad network fill ") + (AdNetwork::Fill() ? "on" : "off"));
  });
  zn::Keys::Bind("F5", "Ads: make the next show fail", [] { AdNetwork::FailNextShow(); });
}

}  // namespace

void InstallAdsCommands() {
  BindDebugKeys();
  ScenarioRunner::AddCommand("ads", {kUsage, Check, Run});
  StateDump::AddSection("ads", AdsJson);
}

}  // namespace app

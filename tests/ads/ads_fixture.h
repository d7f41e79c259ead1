#pragma once
// A clean process for ad tests: the simulated network with default knobs, a reachable device,
// fresh game records and an empty log. Time only moves through frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/mobile_ads.h"
#include "engine/core/covers.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/core/main_queue.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/overlay.h"
#include "engine/services/application.h"
#include "engine/services/network.h"
#include "engine/services/screen.h"
#include "game/ads/ReklamManager.h"
#include "game/game.h"
#include "game/state/GameInfo.h"

using namespace game;

class AdsTest : public testing::Test {
 protected:
  void SetUp() override {
    zn::SceneManager::ClearRegistry();
    zn::MainQueue::Clear();
    zn::Time::Reset();
    zn::Application::ResetForNewProcess();
    zn::Application::SetPlatform(zn::RuntimePlatform::Headless);
    zn::Network::SetOverride(true);
    zn::Screen::SetSize(1080, 1920);
    zn::Screen::SetDpi(160);
    zn::AdNetwork::ResetForNewProcess();
    zn::Covers::Reset();
    zn::AdNetwork::SetFill(true);
    zn::AdNetwork::SetLatency(std::nullopt);
    zn::AdNetwork::Install();
    game::RegisterRewards();
    game::RegisterHooks();
    GameInfo::SetStartValues();
    zn::Log::Clear();
  }
  void TearDown() override {
    zn::SceneManager::ClearRegistry();
    zn::AdNetwork::ResetForNewProcess();
    GameInfo::SetStartValues();
    zn::Network::SetOverride(std::nullopt);
  }

  static ReklamManager& Ads() { return *GameInfo::reklamManager; }
  static void Frame() { zn::Engine::Frame(zn::Time::kFixedStep); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Frames until `seconds` of game time have passed.
  static void RunFor(double seconds) {
    double end = zn::Time::unscaledTime + seconds - 1e-6;
    while (zn::Time::unscaledTime < end) Frame();
  }
  // Loads in flight land (the headless latency is 0.5 s).
  static void Settle() { RunFor(0.6); }

  // Ordinary and error lines in order, from the index given on.
  static std::vector<std::string> LinesFrom(size_t from = 0) {
    std::vector<std::string> out;
    const auto& lines = zn::Log::Lines();
    for (size_t i = from; i < lines.size(); ++i) out.push_back(lines[i].text);
    return out;
  }
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& l : zn::Log::Lines())
      if (l.error) out.push_back(l.text);
    return out;
  }
  static int Count(const std::string& text) {
    int n = 0;
    for (const auto& l : zn::Log::Lines()) n += l.text == text ? 1 : 0;
    return n;
  }
  // The lines among `wanted` in the order they were logged.
  static std::vector<std::string> Only(const std::vector<std::string>& wanted, size_t from = 0) {
    std::vector<std::string> out;
    for (const auto& t : LinesFrom(from))
      for (const auto& w : wanted)
        if (t == w) out.push_back(t);
    return out;
  }
  // All three formats loaded and held.
  static void LoadAll() {
    GameInfo::internetVar = true;
    Ads().RequestAllAdsAfterInternet();
    Settle();
    ASSERT_TRUE(GameInfo::bannerAd && GameInfo::interstitial && GameInfo::rewardedVideo);
  }
};

// A child mashing the home screen's rate button and then anywhere on the parents' gate, for ten
// minutes of play, as a monkey would: the store opens at most once per run.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/random.h"
#include "engine/services/application.h"
#include "tests/support/game_fixture.h"

namespace {

class GateMashing : public testsupport::GameFixture {
 protected:
  GateMashing() : GameFixture("gate-mash") {}
};

// Taps land every 4 to 20 frames (3 to 15 a second), with a pause of half a second to three
// seconds after one tap in ten (the child looks around): on the rate button whenever the gate is
// not showing, else anywhere on the screen (the four answers, the close button, the card, the
// dimmed game, the wait card).
int MashForTenMinutes(uint64_t seed) {
  zn::RandomGenerator child(seed);
  const double end = zn::Time::unscaledTime + 600;
  while (zn::Time::unscaledTime < end) {
    bool gate_showing = game::ParentsGate::IsOpen() || game::ParentsGate::IsWaiting();
    zn::GameObject* rate = app::FirstActiveTarget("RateButton");
    zn::Vec2 at = !gate_showing && rate ? app::PressPoint(rate)
                                        : zn::Vec2{child.Range(0.f, float(zn::Screen::width())),
                                                   child.Range(0.f, float(zn::Screen::height()))};
    zn::EventSystem::Push(zn::PointerKind::Down, at);
    zn::Engine::Frame(zn::Time::kFixedStep);
    zn::EventSystem::Push(zn::PointerKind::Up, at);
    int gap = child.Chance(0.1) ? child.Range(30, 180) : child.Range(3, 19);
    for (int i = gap; i >= 0; --i) zn::Engine::Frame(zn::Time::kFixedStep);
  }
  return game::ParentsGate::Passes();
}

TEST_F(GateMashing, TenMinutesOfMashingOpenTheStoreAtMostOnce) {
  int most = 0, total = 0, runs = 0;
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    BootGame("Intro", 1080, 1920, seed);
    RunFor(2.5);
    size_t urls_before = zn::Application::OpenedURLs().size();
    int passes = MashForTenMinutes(seed);
    EXPECT_EQ(zn::Application::OpenedURLs().size() - urls_before, size_t(passes)) << "seed " << seed;
    std::printf("seed %llu: the store opened %d time(s) in ten minutes\n", static_cast<unsigned long long>(seed), passes);
    EXPECT_LE(passes, 1) << "seed " << seed;
    most = std::max(most, passes);
    total += passes;
    ++runs;
    TearDown();
    SetUp();
  }
  std::printf("%d runs: %d store openings in all, at most %d in one\n", runs, total, most);
}

}  // namespace

// The parents' gate on its own: its questions, what it lets through, and its buttons at every
// screen size.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/core/covers.h"
#include "engine/core/random.h"
#include "engine/core/main_queue.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/overlay.h"
#include "engine/services/application.h"
#include "engine/services/screen.h"
#include "engine/services/settings_store.h"
#include "game/shell/ParentsGate.h"

using game::GateGuard;
using game::ParentsGate;

namespace {

class GateTest : public testing::Test {
 protected:
  void SetUp() override {
    zn::SettingsStore::Process().DeleteAll();
    zn::Time::Reset();
    zn::Covers::Reset();
    ParentsGate::ResetForNewProcess();
    zn::Screen::SetSize(1080, 1920);
    zn::Screen::SetDpi(160);
    zn::Random::Seed(11);
  }
  void TearDown() override {
    ParentsGate::ResetForNewProcess();
    zn::SettingsStore::Process().DeleteAll();
    zn::MainQueue::Clear();
    zn::Covers::Reset();
    zn::Screen::SetDpi(160);
  }
  // The clock runs on, as frames do (the wait card watches it once a frame).
  static void Pass(double seconds) {
    for (double t = 0; t < seconds; t += 0.25) {
      zn::Time::Advance(0.25f);
      zn::MainQueue::Drain();
    }
  }
  // A grown-up reads the question before answering.
  static void Read() { Pass(1.5); }
  static int Wrong() {
    const auto& q = ParentsGate::Question();
    return int(std::find_if(q.choices.begin(), q.choices.end(), [&](int c) { return c != q.answer; }) -
               q.choices.begin());
  }
  static int Right() {
    const auto& q = ParentsGate::Question();
    return int(std::find(q.choices.begin(), q.choices.end(), q.answer) - q.choices.begin());
  }
};

TEST(GateWords, NumbersInWords) {
  struct Case {
    int n;
    const char* words;
  } cases[] = {{0, "zero"},         {7, "seven"},          {13, "thirteen"},       {20, "twenty"},
               {21, "twenty-one"},  {45, "forty-five"},    {81, "eighty-one"},     {99, "ninety-nine"},
               {100, "one hundred"}, {108, "one hundred and eight"}};
  // The cases cover the joins: 20 stands alone, 21 takes a hyphen, 108 takes "and".
  for (const auto& c : cases) EXPECT_EQ(game::NumberInWords(c.n), c.words) << c.n;
}

// A times table up to 9 × 9 or a sum of two two-digit numbers, in digits and in words; four
// different answers, one of them right.
TEST_F(GateTest, QuestionsAreSumsOrTimesTablesWithOneRightAnswerAmongFour) {
  std::set<std::string> kinds;
  std::set<int> right_places;
  for (int i = 0; i < 500; ++i) {
    game::GateQuestion q = ParentsGate::Draw();
    int a = 0, b = 0;
    char op = 0;
    // %*s skips the operator, whatever its bytes, and is not counted, so two conversions mean both
    // operands were read.
    ASSERT_TRUE(std::sscanf(q.text.c_str(), "What is %d %*s %d?", &a, &b) == 2) << q.text;
    if (q.text.find("\u00d7") != std::string::npos) {
      op = 'x';
      EXPECT_TRUE(a >= 3 && a <= 9 && b >= 3 && b <= 9) << q.text;
      EXPECT_EQ(q.answer, a * b);
      EXPECT_EQ(q.words, game::NumberInWords(a) + " times " + game::NumberInWords(b));
    } else {
      op = '+';
      EXPECT_TRUE(a >= 11 && a <= 49 && b >= 11 && b <= 49) << q.text;
      EXPECT_EQ(q.answer, a + b);
      EXPECT_EQ(q.words, game::NumberInWords(a) + " plus " + game::NumberInWords(b));
    }
    kinds.insert(std::string(1, op));
    std::set<int> distinct(q.choices.begin(), q.choices.end());
    EXPECT_EQ(distinct.size(), 4u) << q.text;
    EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer), 1) << q.text;
    // The smallest product is 3 × 3 = 9, so wrong choices close to the answer could otherwise
    // reach zero or below.
    for (int c : q.choices) EXPECT_GT(c, 0) << q.text;
    right_places.insert(int(std::find(q.choices.begin(), q.choices.end(), q.answer) - q.choices.begin()));
  }
  EXPECT_EQ(kinds.size(), 2u);
  EXPECT_EQ(right_places.size(), 4u) << "the right answer moves around";
  // Each draw advances the generator, so it is seeded again before the second one.
  zn::Random::Seed(3);
  game::GateQuestion first = ParentsGate::Draw();
  zn::Random::Seed(3);
  EXPECT_EQ(ParentsGate::Draw().text, first.text) << "drawn from the seeded generator";
}

TEST_F(GateTest, OnlyTheRightAnswerLetsTheActionThrough) {
  int ran = 0;
  for (const char* way_out : {"wrong", "close", "back"}) {
    ParentsGate::Guard(GateGuard::Url, [&] { ++ran; });
    ASSERT_TRUE(ParentsGate::IsOpen());
    EXPECT_TRUE(zn::Application::isFocused()) << "the game keeps its focus: the music goes on";
    EXPECT_EQ(zn::Covers::Top(), "parents' gate");
    EXPECT_FALSE(zn::Covers::BannerAllowed());
    Read();
    if (std::string(way_out) == "wrong") {
      ParentsGate::Answer(Wrong());
      Pass(ParentsGate::LockedFor() + 0.5);
    }
    if (std::string(way_out) == "close") ParentsGate::Close();
    if (std::string(way_out) == "back") {
      EXPECT_TRUE(zn::Covers::RouteBack());
    }
    EXPECT_FALSE(ParentsGate::IsOpen()) << way_out;
    EXPECT_FALSE(zn::Covers::Any()) << way_out;
    EXPECT_EQ(ran, 0) << way_out;
  }
  EXPECT_EQ(ParentsGate::Passes(), 0);
  ParentsGate::Guard(GateGuard::Share, [&] { ++ran; });
  EXPECT_EQ(ParentsGate::Guards(), GateGuard::Share);
  ParentsGate::Guard(GateGuard::Url, [&] { ran += 100; });  // refused while open
  Read();
  ParentsGate::Answer(Right());
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(ParentsGate::Passes(), 1);
  EXPECT_TRUE(zn::Covers::BannerAllowed());
  ParentsGate::Answer(Right());  // nothing open: nothing happens
  EXPECT_EQ(ran, 1);
}

// The guarded method of a component that went away meanwhile (a scene change) does nothing.
TEST_F(GateTest, AGoneComponentRunsNothing) {
  struct Opener : zn::Component {
    int opened = 0;
    void Open() { ++opened; }
  };
  zn::SceneManager::ClearRegistry();
  zn::SceneManager::Register("S", [] { zn::GameObject::Create("o")->AddComponent<Opener>(); });
  zn::SceneManager::LoadImmediately("S");
  auto* opener = zn::GameObject::Find("o")->GetComponent<Opener>();
  ParentsGate::Guard(GateGuard::Url, opener, &Opener::Open);
  Read();
  ParentsGate::Answer(Right());
  EXPECT_EQ(opener->opened, 1);
  ParentsGate::Guard(GateGuard::Url, opener, &Opener::Open);
  zn::SceneManager::UnloadActive();
  ParentsGate::Answer(Right());  // must not touch the freed component
  EXPECT_FALSE(ParentsGate::IsOpen());
  zn::SceneManager::ClearRegistry();
}

// The five buttons are at least 48 dp on a small phone, a tall phone and a tablet, inside the
// screen and clear of each other.
TEST_F(GateTest, ButtonsAreBigEnoughAndApartAtEveryScreenSize) {
  struct Case {
    int w, h;
    float dpi;
  } cases[] = {{720, 1280, 320}, {1080, 2400, 420}, {1536, 2048, 320}, {480, 800, 240}};
  for (const auto& c : cases) {
    zn::Screen::SetSize(c.w, c.h);
    zn::Screen::SetDpi(c.dpi);
    // Density-independent pixels to pixels: 48 dp at 320 dpi is 48 * 320 / 160 = 96 px. The checks
    // below allow half a pixel for rounding.
    float min_px = ParentsGate::kMinButtonDp * c.dpi / 160;
    // The gate is not open here: the layout is worked out from the screen alone.
    auto rects = ParentsGate::ButtonRects();
    ASSERT_EQ(rects.size(), 5u);
    for (size_t i = 0; i < rects.size(); ++i) {
      const zn::Rect& r = rects[i];
      EXPECT_GE(r.width, min_px - 0.5f) << c.w << "x" << c.h << " button " << i;
      EXPECT_GE(r.height, min_px - 0.5f) << c.w << "x" << c.h << " button " << i;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= float(c.w) && r.yMax() <= float(c.h))
          << c.w << "x" << c.h << " button " << i;
      // Compares each pair once, ten for five buttons. Touching edges count as apart.
      for (size_t j = 0; j < i; ++j) {
        const zn::Rect& o = rects[j];
        bool apart = r.xMax() <= o.x || o.xMax() <= r.x || r.yMax() <= o.y || o.yMax() <= r.y;
        EXPECT_TRUE(apart) << c.w << "x" << c.h << " buttons " << j << " and " << i;
      }
    }
  }
}

// A press counts on the button it began and ended on; the gate takes every touch meanwhile.
TEST_F(GateTest, TapsOnTheGateAnswerWhereTheyAreReleased) {
  int ran = 0;
  ParentsGate::Guard(GateGuard::Ad, [&] { ++ran; });
  Read();
  zn::Overlay* gate = zn::Overlays::At({5, 5});
  ASSERT_NE(gate, nullptr);
  ASSERT_TRUE(gate->Visible());
  auto rects = ParentsGate::ButtonRects();
  auto centre = [](const zn::Rect& r) { return zn::Vec2{r.x + r.width / 2, r.y + r.height / 2}; };
  int right = Right(), other = (right + 1) % 4;
  gate->HandlePointer({zn::OverlayPointer::Down, centre(rects[size_t(right)])});
  gate->HandlePointer({zn::OverlayPointer::Up, centre(rects[size_t(other)])});
  EXPECT_TRUE(ParentsGate::IsOpen()) << "slid off: nothing";
  gate->HandlePointer({zn::OverlayPointer::Down, {5, 5}});
  gate->HandlePointer({zn::OverlayPointer::Up, {5, 5}});
  EXPECT_TRUE(ParentsGate::IsOpen()) << "beside the card: nothing";
  Read();
  gate->HandlePointer({zn::OverlayPointer::Down, centre(rects[size_t(right)])});
  gate->HandlePointer({zn::OverlayPointer::Up, centre(rects[size_t(right)])});
  EXPECT_FALSE(ParentsGate::IsOpen());
  EXPECT_EQ(ran, 1);
  ParentsGate::Guard(GateGuard::Ad, [&] { ++ran; });
  gate->HandlePointer({zn::OverlayPointer::Down, centre(rects[4])});
  gate->HandlePointer({zn::OverlayPointer::Up, centre(rects[4])});
  EXPECT_FALSE(ParentsGate::IsOpen()) << "the close button";
  EXPECT_EQ(ran, 1);
}

// Wrong answers in a row lock the gate for longer and longer; while locked, a guarded action
// gets the wait card and is dropped; a right answer starts the waits again from the shortest.
TEST_F(GateTest, WrongAnswersLockTheGateForLongerEachTime) {
  int ran = 0;
  auto ask = [&] { ParentsGate::Guard(GateGuard::Url, [&] { ++ran; }); };
  for (double expected : {10.0, 30.0, 60.0, 120.0, 300.0, 300.0}) {
    ask();
    ASSERT_TRUE(ParentsGate::IsOpen());
    Read();
    ParentsGate::Answer(Wrong());
    EXPECT_FALSE(ParentsGate::IsOpen());
    EXPECT_DOUBLE_EQ(ParentsGate::LockedFor(), expected);
    Pass(expected - 1);
    ask();
    EXPECT_FALSE(ParentsGate::IsOpen()) << "still locked after " << expected - 1 << " s";
    EXPECT_TRUE(ParentsGate::IsWaiting());
    EXPECT_EQ(zn::Covers::Top(), "grown-up wait");
    EXPECT_FALSE(zn::Covers::BannerAllowed());
    Pass(1.5);
    EXPECT_FALSE(ParentsGate::IsWaiting()) << "the card goes when the wait is over";
    EXPECT_FALSE(zn::Covers::Any());
  }
  EXPECT_EQ(ran, 0);
  ask();
  Read();
  ParentsGate::Answer(Right());
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(ParentsGate::LockedFor(), 0);
  ask();
  Read();
  ParentsGate::Answer(Wrong());
  EXPECT_DOUBLE_EQ(ParentsGate::LockedFor(), 10.0) << "a right answer started the waits again";
}

// A press before the question could be read is a guess: a wrong answer, whatever it pressed.
TEST_F(GateTest, AnAnswerInTheFirstSecondIsAGuess) {
  int ran = 0;
  ParentsGate::Guard(GateGuard::Share, [&] { ++ran; });
  Pass(0.5);
  ParentsGate::Answer(Right());
  EXPECT_EQ(ran, 0);
  EXPECT_DOUBLE_EQ(ParentsGate::LockedFor(), 10.0);
  // A touch anywhere on the gate starts the second of quiet again.
  Pass(10.5);
  ParentsGate::Guard(GateGuard::Share, [&] { ++ran; });
  zn::Overlay* gate = zn::Overlays::At({5, 5});
  ASSERT_NE(gate, nullptr);
  Pass(2);
  gate->HandlePointer({zn::OverlayPointer::Down, {5, 5}});
  gate->HandlePointer({zn::OverlayPointer::Up, {5, 5}});
  Pass(0.5);
  zn::Rect r = ParentsGate::ButtonRects()[size_t(Right())];
  gate->HandlePointer({zn::OverlayPointer::Down, {r.x + r.width / 2, r.y + r.height / 2}});
  gate->HandlePointer({zn::OverlayPointer::Up, {r.x + r.width / 2, r.y + r.height / 2}});
  EXPECT_EQ(ran, 0) << "half a second after a tap beside the card";
  EXPECT_DOUBLE_EQ(ParentsGate::LockedFor(), 30.0);
  // The wait card goes with a tap anywhere or the back key; the wait goes on.
  for (const char* away : {"tap", "back"}) {
    ParentsGate::Guard(GateGuard::Share, [&] { ++ran; });
    ASSERT_TRUE(ParentsGate::IsWaiting());
    if (std::string(away) == "tap") {
      zn::Overlay* card = zn::Overlays::At({5, 5});
      ASSERT_NE(card, nullptr);
      card->HandlePointer({zn::OverlayPointer::Down, {5, 5}});
      card->HandlePointer({zn::OverlayPointer::Up, {5, 5}});
    } else {
      EXPECT_TRUE(zn::Covers::RouteBack());
    }
    EXPECT_FALSE(ParentsGate::IsWaiting()) << away;
    EXPECT_GT(ParentsGate::LockedFor(), 0) << away;
  }
  EXPECT_EQ(ran, 0);
}

// Ending the game does not lift the lock-out: the new process waits the whole wait again, and
// the next wrong answer still waits longer.
TEST_F(GateTest, TheLockOutOutlivesARestart) {
  ParentsGate::Guard(GateGuard::Url, [] {});
  Read();
  ParentsGate::Answer(Wrong());
  Pass(4);
  ParentsGate::ResetForNewProcess();
  zn::Time::Reset();
  EXPECT_DOUBLE_EQ(ParentsGate::LockedFor(), 10.0);
  Pass(10.5);
  ParentsGate::Guard(GateGuard::Url, [] {});
  ASSERT_TRUE(ParentsGate::IsOpen());
  EXPECT_FALSE(zn::SettingsStore::Process().HasKey("GateLockedFor")) << "a wait that is over is not kept";
  Read();
  ParentsGate::Answer(Wrong());
  EXPECT_DOUBLE_EQ(ParentsGate::LockedFor(), 30.0);
  // A stored wait longer than any the gate gives (a hand-edited file) is cut to the longest.
  zn::SettingsStore::Process().SetInt("GateLockedFor", 1 << 30);
  ParentsGate::ResetForNewProcess();
  zn::Time::Reset();
  EXPECT_DOUBLE_EQ(ParentsGate::LockedFor(), 300.0);
}

}  // namespace

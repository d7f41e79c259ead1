// The window's fingers: SDL's finger events become numbered fingers at the mouse's place for the
// same point, and the mouse SDL makes of a touch is not counted again.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/sdl/window.h"
#include "engine/services/input.h"
#include "engine/services/screen.h"
#include "engine/ui/event_system.h"

namespace {

class WindowFingers : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    zn::EventSystem::Reset();
    zn::Input::Reset();
    if (!window_.Open("fingers", 0, 0)) GTEST_SKIP() << "no window with SDL's dummy video driver";
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    zn::EventSystem::Reset();
    zn::Input::Reset();
  }
  static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static void Mouse(Uint32 type, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which, e.motion.x = x, e.motion.y = y;
    } else {
      e.button.which = which, e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  void Poll() {
    window_.PollEvents();
    zn::EventSystem::ProcessPending();
  }
  zn::Window window_;
};

TEST_F(WindowFingers, FingersAreNumberedByTheirSlotsAndPlacedAsTheMouseWouldBe) {
  const float w = float(zn::Screen::width()), h = float(zn::Screen::height());
  Finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f);
  Finger(SDL_FINGERDOWN, 1002, 0.75f, 0.1f);
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_TOUCH_MOUSEID, 10, 10);  // made by SDL from the touch
  Poll();
  const auto& fingers = zn::Input::fingers();
  ASSERT_EQ(fingers.size(), 2u);
  EXPECT_EQ(fingers[0].id, 0);
  EXPECT_EQ(fingers[1].id, 1);
  // y grows upwards on the screen: a finger near the top has a large y.
  EXPECT_NEAR(fingers[0].position.x, 0.25f * w, 0.01f);
  EXPECT_NEAR(fingers[0].position.y, 0.5f * h, 0.01f);
  EXPECT_NEAR(fingers[1].position.x, 0.75f * w, 0.01f);
  EXPECT_NEAR(fingers[1].position.y, 0.9f * h, 0.01f);
  // The first finger lifts; its slot goes to the next finger down.
  Finger(SDL_FINGERUP, 1001, 0.25f, 0.5f);
  Finger(SDL_FINGERMOTION, 1002, 0.5f, 0.5f);
  Finger(SDL_FINGERDOWN, 1003, 0.1f, 0.1f);
  Poll();
  ASSERT_EQ(fingers.size(), 2u);
  EXPECT_EQ(fingers[0].id, 1);
  EXPECT_NEAR(fingers[0].position.x, 0.5f * w, 0.01f);
  EXPECT_EQ(fingers[1].id, 0);
  Finger(SDL_FINGERUP, 1002, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 1003, 0.1f, 0.1f);
  Finger(SDL_FINGERUP, 1004, 0.1f, 0.1f);  // never seen down: nothing
  Mouse(SDL_MOUSEBUTTONUP, SDL_TOUCH_MOUSEID, 10, 10);
  Poll();
  EXPECT_TRUE(fingers.empty());
  // The real mouse is a finger of its own.
  Mouse(SDL_MOUSEBUTTONDOWN, 0, 20, 30);
  Poll();
  ASSERT_EQ(fingers.size(), 1u);
  EXPECT_EQ(fingers[0].id, zn::kMousePointer);
  Mouse(SDL_MOUSEBUTTONUP, 0, 20, 30);
  Poll();
  EXPECT_TRUE(fingers.empty());
}

}  // namespace

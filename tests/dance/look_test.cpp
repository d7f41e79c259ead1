// Pictures of the two scenes at the screen sizes the game supports, for looking at by eye.
// They check only that a frame was drawn; DANCE_SHOTS=<folder> keeps the pictures.
#include <cstdlib>

#include "tests/dance/dance_fixture.h"

namespace {

struct Size {
  int w, h;
};

class LookTest : public DanceTest, public testing::WithParamInterface<Size> {};

TEST_P(LookTest, DanceAndGardenDraw) {
  Size s = GetParam();
  // DANCE_RESOURCES=<folder> draws with the art of another build.
  if (const char* art = std::getenv("DANCE_RESOURCES")) {
    zn::Resources::SetRoot(art);
    GlobalFunctions::InitDanceBackgrounds();
  }
  zn::Screen::SetSize(s.w, s.h);
  HandOff({0, 2, 1, 4, 3});
  Load("Dance");
  Frames(40);
  const char* keep = std::getenv("DANCE_SHOTS");
  fs::path out = keep ? fs::path(keep) : dir_;
  std::string tag = std::to_string(s.w) + "x" + std::to_string(s.h);
  EXPECT_TRUE(zn::FrameCapture::SaveSnapshot((out / ("dance-" + tag + ".png")).string()));
  Load("GardenDance");
  Frames(40);
  EXPECT_TRUE(zn::FrameCapture::SaveSnapshot((out / ("garden-" + tag + ".png")).string()));
}

INSTANTIATE_TEST_SUITE_P(Screens, LookTest,
                         testing::Values(Size{1080, 1920}, Size{720, 1280}, Size{1080, 2400}, Size{1536, 2048}));

}  // namespace

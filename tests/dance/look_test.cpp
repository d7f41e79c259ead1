// Pictures of the two scenes at the screen sizes the game supports, for looking at by eye.
// They check only that a frame was drawn; DANCE_SHOTS=<folder> keeps the pictures.
#include <SDL.h>

#include <cstdlib>

#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "game/dance/IntializeSelectedParts.h"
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

// The mean colour of a square of pixels round (x, y), as 0..255 channels.
struct Rgb {
  double r = 0, g = 0, b = 0;
};
Rgb MeanAround(SDL_Surface* s, double x, double y, int half) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  Rgb sum;
  int n = 0;
  for (int dy = -half; dy <= half; ++dy)
    for (int dx = -half; dx <= half; ++dx) {
      int px = std::clamp(int(x) + dx, 0, argb->w - 1), py = std::clamp(int(y) + dy, 0, argb->h - 1);
      uint32_t v = static_cast<const uint32_t*>(argb->pixels)[size_t(py) * (argb->pitch / 4) + size_t(px)];
      sum.r += (v >> 16) & 0xFF, sum.g += (v >> 8) & 0xFF, sum.b += v & 0xFF;
      ++n;
    }
  SDL_FreeSurface(argb);
  return {sum.r / n, sum.g / n, sum.b / n};
}

// Draws only the scene's background and compares it, at a few places, with the picture file
// as the screen should show it: in its own colours, covering the screen, cut to fit, never
// stretched.
void ExpectBackgroundIsThePicture(const std::string& resource, Size s) {
  std::shared_ptr<zn::Texture> file = zn::Resources::LoadTexture(resource);
  ASSERT_TRUE(file && file->surface()) << resource;
  for (const char* hide : {"Canvas", "CharactersPanel", "GardenStage"})
    if (zn::GameObject* go = zn::SceneManager::Active()->Find(hide)) go->SetActive(false);
  zn::SoftwareFrame frame;
  SDL_Surface* shot = frame.Render();
  ASSERT_NE(shot, nullptr);
  const double pw = file->width(), ph = file->height();
  const double k = std::max(s.w / pw, s.h / ph);  // screen pixels per picture pixel
  const double ox = (pw - s.w / k) / 2, oy = (ph - s.h / k) / 2;
  const std::pair<double, double> places[] = {{0.12, 0.1}, {0.5, 0.25}, {0.85, 0.45}, {0.3, 0.6}, {0.65, 0.78}};
  for (auto [fx, fy] : places) {
    double x = fx * s.w, y = fy * s.h;
    Rgb got = MeanAround(shot, x, y, 6);
    Rgb want = MeanAround(file->surface(), ox + x / k, oy + y / k, int(6 / k + 0.5));
    std::string where = resource + " at " + std::to_string(int(x)) + "," + std::to_string(int(y)) + " on " +
                        std::to_string(s.w) + "x" + std::to_string(s.h);
    EXPECT_NEAR(got.r, want.r, 12) << where;
    EXPECT_NEAR(got.g, want.g, 12) << where;
    EXPECT_NEAR(got.b, want.b, 12) << where;
  }
}

TEST_P(LookTest, BackgroundsShowTheirOwnPicture) {
  Size s = GetParam();
  if (zn::Resources::FileFor("Garden/garden", ".png").empty()) GTEST_SKIP() << "built without the art";
  zn::Screen::SetSize(s.w, s.h);
  HandOff({0, 2, 1, 4, 3});
  GameInfo::DanceBackgroundIndex = 4;
  Load("Dance");
  ExpectBackgroundIsThePicture("Dance_Backgrounds/5", s);
  Load("GardenDance");
  ExpectBackgroundIsThePicture("Garden/garden", s);
}

INSTANTIATE_TEST_SUITE_P(Screens, LookTest,
                         testing::Values(Size{1080, 1920}, Size{720, 1280}, Size{1080, 2400}, Size{1536, 2048},
                                         Size{1000, 700}));

}  // namespace

// The face parts turn with the head through every dance: seen from the head, each stays exactly
// where the player put it, whichever characters the head and the parts came from.
TEST_F(DanceTest, FacePartsStayOnTheHeadThroughEveryDance) {
  HandOff({0, 2, 9, 6, 3});
  Load("Dance");
  auto* assembly = Obj("DanceManager")->GetComponent<game::IntializeSelectedParts>();
  zn::Transform* head = Obj("Character0")->transform().Find("kafa");
  const char* const layers[3] = {"goz", "agiz", "kulak"};
  const zn::Vec3 placed[3] = {GameInfo::vectorGoz, GameInfo::vectorAgiz, GameInfo::vectorKulak};
  float most_tilt = 0;  // the head does tilt: the test would tell nothing otherwise
  for (int dance = 0; dance < game::IntializeSelectedParts::kDanceCount; ++dance) {
    zn::Affine2D rest[3];
    for (int step = 0; step < 40; ++step) {
      Frames(3);
      zn::Affine2D head_now = head->WorldMatrix();
      most_tilt = std::max(most_tilt, std::fabs(head_now.b) / std::hypot(head_now.a, head_now.b));
      zn::Affine2D from_head = head_now.Inverse();
      for (int t = 0; t < 3; ++t) {
        zn::GameObject* part = nullptr;
        for (auto* go : app::MatchTargets(layers[t]))
          if (go->GetComponent<zn::SpriteRenderer>() && go->GetComponent<zn::SpriteRenderer>()->enabled()) part = go;
        ASSERT_NE(part, nullptr) << layers[t];
        zn::Affine2D on_head = from_head * part->transform().WorldMatrix();
        if (step == 0) {
          // Where the builder left it: its vector in the character, seen from the head's joint.
          rest[t] = on_head;
          zn::Vec3 joint = head->localPosition();
          EXPECT_NEAR(on_head.tx, placed[t].x - joint.x, 1e-3f) << layers[t];
          EXPECT_NEAR(on_head.ty, placed[t].y - joint.y, 1e-3f) << layers[t];
          EXPECT_NEAR(on_head.b, 0, 1e-3f) << layers[t];
        }
        EXPECT_NEAR(on_head.tx, rest[t].tx, 1e-3f) << layers[t] << " in dance " << dance << " at step " << step;
        EXPECT_NEAR(on_head.ty, rest[t].ty, 1e-3f) << layers[t] << " in dance " << dance << " at step " << step;
        EXPECT_NEAR(on_head.b, rest[t].b, 1e-3f) << layers[t] << " turns apart from the head in dance " << dance;
      }
    }
    assembly->ChangeAnimator();
  }
  EXPECT_GT(most_tilt, std::sin(5 * zn::kDegToRad));
}

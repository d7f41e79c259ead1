// The ad overlay through the real software renderer: a full-screen ad covers the frame, the
// banner only its strip at the bottom.
#include <SDL.h>

#include "engine/ads/ads_overlay.h"
#include "engine/render/capture.h"
#include "tests/ads/ads_fixture.h"

using namespace zn;

namespace {

Color PixelAt(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
  uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
  uint8_t r, g, b, a;
  SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
  return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
}

bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 0.03f && std::abs(a.g - b.g) < 0.03f && std::abs(a.b - b.b) < 0.03f;
}

}  // namespace

TEST_F(AdsTest, OverlaysDrawOverTheFrame) {
  Screen::SetSize(540, 960);
  SceneManager::Register("Empty", [] {});
  ASSERT_TRUE(SceneManager::LoadImmediately("Empty"));
  SoftwareFrame frame;
  Color empty = PixelAt(frame.Render(), 270, 950);

  LoadAll();
  SDL_Surface* with_banner = frame.Render();
  EXPECT_FALSE(Near(PixelAt(with_banner, 270, 955), empty));
  EXPECT_TRUE(Near(PixelAt(with_banner, 270, 300), empty));
  if (const char* out = std::getenv("ZN_ADS_SHOTS")) FrameCapture::SavePng(with_banner, std::string(out) + "/banner.png");

  Ads().ShowAd_Rewarded();
  RunFor(1.5);
  SDL_Surface* shown = frame.Render();
  EXPECT_TRUE(Near(PixelAt(shown, 2, 480), Color(0.08f, 0.08f, 0.12f)));
  if (const char* out = std::getenv("ZN_ADS_SHOTS")) FrameCapture::SavePng(shown, std::string(out) + "/rewarded.png");
  RunFor(4);
  if (const char* out = std::getenv("ZN_ADS_SHOTS")) FrameCapture::SavePng(frame.Render(), std::string(out) + "/rewarded_done.png");
  AdNetwork::CloseShown();
  Frame();
  Settle();
  Ads().ShowAd_Interstial();
  RunFor(0.5);
  if (const char* out = std::getenv("ZN_ADS_SHOTS")) FrameCapture::SavePng(frame.Render(), std::string(out) + "/interstitial.png");
  AdNetwork::CloseShown();
  EXPECT_TRUE(Near(PixelAt(frame.Render(), 270, 300), empty));
}

// A full-screen ad keeps all of itself on the screen at every shape: the install button was
// below the bottom edge of a landscape window.
TEST(AdsOverlayLayout, FullScreenAdFitsEveryScreenShape) {
  for (auto [w, h] : {std::pair{1080, 1920}, {720, 1280}, {1080, 2400}, {1536, 2048}, {1000, 700}, {1920, 1080},
                      {2400, 600}, {320, 480}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    auto [stage, caption, install] = AdsOverlay::LayOutFullScreen(w, h);
    Rect close = AdsOverlay::CloseButtonRect(w, h);
    for (Rect r : {stage, caption, install, close}) {
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.xMax(), float(w));
      EXPECT_LE(r.yMax(), float(h));
      EXPECT_GT(r.height, 0);
    }
    EXPECT_LE(close.yMax(), stage.y);
    EXPECT_LE(stage.yMax(), caption.y);
    EXPECT_LE(caption.yMax(), install.y);
    EXPECT_GE(install.height, 24);  // still a button a finger can find
  }
}

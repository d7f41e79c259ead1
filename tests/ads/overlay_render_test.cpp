// The ad overlay through the real software renderer: a full-screen ad covers the frame, the
// banner only its strip at the bottom.
#include <SDL.h>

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

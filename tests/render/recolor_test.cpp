#include "engine/render/recolor.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/screen.h"

namespace zn {
namespace {

// Bytes R G B A in memory, as the engine's textures hold them.
constexpr uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
  return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

struct Px {
  uint8_t r, g, b, a;
};

Px At(const Texture& t, int x) {
  const uint8_t* p = static_cast<const uint8_t*>(t.surface()->pixels) + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

float Hue(Px p) {  // degrees
  float r = p.r / 255.f, g = p.g / 255.f, b = p.b / 255.f;
  float hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
  if (d < 1e-4f) return -1;
  float h = hi == r ? std::fmod((g - b) / d + 6, 6.f) : (hi == g ? (b - r) / d + 2 : (r - g) / d + 4);
  return h * 60;
}
float Lightness(Px p) { return (std::max({p.r, p.g, p.b}) + std::min({p.r, p.g, p.b})) / 510.f; }

std::shared_ptr<Texture> Row(const std::vector<uint32_t>& px, const char* name = "row") {
  return Texture::FromPixels(int(px.size()), 1, px.data(), name);
}

constexpr uint32_t kInk = Rgba(0x2A, 0x21, 0x40);
constexpr Color kBlue{0.24f, 0.46f, 0.98f, 1};

TEST(Recolor, ColouredAreasTakeTheHueAndKeepTheirShadingOutlineAndWhitesStay) {
  // A green part: outline ink, a shaded, a plain and a lit fill, a white eye shine, a half
  // transparent edge, a hole.
  const std::vector<uint32_t> px{kInk,
                                 Rgba(0x4C, 0x8A, 0x1C),
                                 Rgba(0x7A, 0xC9, 0x2E),
                                 Rgba(0xB6, 0xE8, 0x7A),
                                 Rgba(0xFF, 0xFF, 0xFF),
                                 Rgba(0x7A, 0xC9, 0x2E, 128),
                                 Rgba(0, 0, 0, 0)};
  auto source = Row(px);
  auto blue = Recolor::Make(*source, kBlue);
  ASSERT_NE(blue, nullptr);
  ASSERT_EQ(blue->width(), source->width());

  Px ink = At(*blue, 0), shine = At(*blue, 4), hole = At(*blue, 6);
  EXPECT_EQ(Rgba(ink.r, ink.g, ink.b), kInk) << "the outline keeps its ink";
  EXPECT_EQ(Rgba(shine.r, shine.g, shine.b), Rgba(0xFF, 0xFF, 0xFF)) << "white details stay white";
  EXPECT_EQ(hole.a, 0);
  const float blue_hue = 221;
  for (int x : {1, 2, 3, 5}) {
    Px p = At(*blue, x);
    EXPECT_NEAR(Hue(p), blue_hue, 6) << "pixel " << x << " takes the colour's hue";
    EXPECT_EQ(p.a, At(*source, x).a) << "pixel " << x << " keeps its opacity";
  }
  // The shading survives: shade, fill and light keep their order and most of their spread.
  float shade = Lightness(At(*blue, 1)), fill = Lightness(At(*blue, 2)), light = Lightness(At(*blue, 3));
  EXPECT_LT(shade, fill);
  EXPECT_LT(fill, light);
  EXPECT_GT(light - shade, 0.6f * (Lightness(At(*source, 3)) - Lightness(At(*source, 1))));
}

TEST(Recolor, AWhitePartIsColouredAllOverButItsOutline) {
  // A white sheet with a grey shade and a little pink blush: too little colour to be the part's,
  // so its white is its colour.
  std::vector<uint32_t> px(40, Rgba(0xF6, 0xF4, 0xFA));
  px[0] = kInk;
  px[1] = Rgba(0xD0, 0xCC, 0xDA);
  px[2] = Rgba(0xFF, 0xB0, 0xC8);
  auto red = Recolor::Make(*Row(px), {0.96f, 0.26f, 0.26f, 1});
  ASSERT_NE(red, nullptr);
  Px ink = At(*red, 0), shade = At(*red, 1), sheet = At(*red, 5);
  EXPECT_EQ(Rgba(ink.r, ink.g, ink.b), kInk);
  EXPECT_NEAR(Hue(sheet), 0, 6);
  EXPECT_GT(sheet.r, sheet.g + 60) << "the sheet is clearly red";
  EXPECT_LT(Lightness(shade), Lightness(sheet)) << "the shade stays darker";
}

TEST(Recolor, TheCacheMakesEachPictureAndColourOnceAndLetsGoOfThemAfterTheirSource) {
  Recolor::ClearCache();
  auto source = Row(std::vector<uint32_t>(64, Rgba(0x7A, 0xC9, 0x2E)), "cached");
  EXPECT_EQ(Recolor::Cached(source, Recolor::kAsDrawn), nullptr);
  auto blue = Recolor::Cached(source, kBlue);
  ASSERT_NE(blue, nullptr);
  EXPECT_EQ(Recolor::Cached(source, kBlue), blue) << "the second time comes from the cache";
  auto red = Recolor::Cached(source, {1, 0, 0, 1});
  EXPECT_NE(red, blue);
  EXPECT_EQ(Recolor::CachedCount(), 2u);
  EXPECT_EQ(Recolor::CachedBytes(), 2u * 64 * 4);

  // A source that is gone takes its pictures with it when the next one is made.
  std::weak_ptr<Texture> gone = blue;
  source.reset();
  blue.reset();
  red.reset();
  auto other = Row(std::vector<uint32_t>(8, Rgba(0x7A, 0xC9, 0x2E)), "other");
  ASSERT_NE(Recolor::Cached(other, kBlue), nullptr);
  EXPECT_EQ(Recolor::CachedCount(), 1u);
  EXPECT_TRUE(gone.expired());

  // Over the budget the least recently used goes first, never the one just made.
  Recolor::SetBudget(2 * 8 * 4);
  auto green = Recolor::Cached(other, {0, 1, 0, 1});
  Recolor::Cached(other, kBlue);  // used again: now the green is the oldest
  auto pink = Recolor::Cached(other, {1, 0.4f, 0.7f, 1});
  EXPECT_EQ(Recolor::CachedCount(), 2u);
  EXPECT_NE(Recolor::Cached(other, {1, 0.4f, 0.7f, 1}), nullptr);
  EXPECT_NE(Recolor::Cached(other, {0, 1, 0, 1}), green) << "the green was dropped and made again";
  Recolor::SetBudget(Recolor::kDefaultBudget);
  Recolor::ClearCache();
}

TEST(Recolor, ASpriteRendererDrawsItsRecolouredPicture) {
  Screen::SetSize(1080, 1920);
  SceneManager::Register("RecolorTest", [] {});
  SceneManager::LoadImmediately("RecolorTest");
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
  std::vector<uint32_t> green(100 * 100, Rgba(0x7A, 0xC9, 0x2E));
  auto* sr = GameObject::Create("Part")->AddComponent<SpriteRenderer>();
  sr->sprite = Sprite::Whole(Texture::FromPixels(100, 100, green.data(), "part"));
  sr->recolor = kBlue;
  SoftwareFrame frame;
  SDL_Surface* s = frame.Render();
  ASSERT_NE(s, nullptr);
  // The world origin is the middle of the screen.
  uint32_t argb = static_cast<const uint32_t*>(s->pixels)[size_t(960) * (s->pitch / 4) + 540];
  Px p{uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), 255};
  EXPECT_NEAR(Hue(p), 221, 6);
  sr->recolor = Recolor::kAsDrawn;
  s = frame.Render();
  argb = static_cast<const uint32_t*>(s->pixels)[size_t(960) * (s->pitch / 4) + 540];
  EXPECT_EQ(argb & 0xFFFFFFu, 0x7AC92Eu) << "as drawn again";
  SceneManager::ClearRegistry();
  Recolor::ClearCache();
}

}  // namespace
}  // namespace zn

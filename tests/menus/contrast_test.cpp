// The captions of the game's main buttons, and the glyphs of its icon buttons, stand out as the player sees them:
// WCAG's contrast of 3:1 for large text, measured from the pixels of a drawn frame (the
// caption's own pixels against the plate's colour round them).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <vector>

#include "app/targets.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "home_fixture.h"

namespace {

double Linear(double channel) {
  double c = channel / 255;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(uint32_t argb) {
  return 0.2126 * Linear((argb >> 16) & 0xFF) + 0.7152 * Linear((argb >> 8) & 0xFF) + 0.0722 * Linear(argb & 0xFF);
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The caption's box on the screen, in the frame's pixels (top-left origin).
SDL_Rect ScreenBox(zn::GameObject* caption, int screen_h) {
  zn::LayoutAll();
  zn::Vec3 c[4];
  caption->GetComponent<zn::RectTransform>()->GetWorldCorners(c);
  zn::Vec3 a = zn::WorldToScreen(zn::Camera::main(), c[0]), b = zn::WorldToScreen(zn::Camera::main(), c[2]);
  int x0 = int(std::min(a.x, b.x)), x1 = int(std::max(a.x, b.x));
  int y0 = screen_h - int(std::max(a.y, b.y)), y1 = screen_h - int(std::min(a.y, b.y));
  return {x0, y0, x1 - x0, y1 - y0};
}

struct Measure {
  double ratio = 0;
  int letters = 0;  // pixels of the caption's own colour
};

// Inside the middle of the box: the caption's pixels are those of its colour; the plate is the
// most common other colour there (the letters' outline, darker, is neither).
Measure CaptionContrast(SDL_Surface* frame, SDL_Rect box, zn::Color ink) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_ARGB8888, 0);
  const int ir = int(ink.r * 255), ig = int(ink.g * 255), ib = int(ink.b * 255);
  std::vector<double> letters;
  std::map<uint32_t, std::pair<int, double>> plate;  // a colour to 16 steps: pixels, summed luminance
  const int x0 = std::max(0, box.x + box.w / 8), x1 = std::min(argb->w, box.x + box.w - box.w / 8);
  const int y0 = std::max(0, box.y + box.h / 4), y1 = std::min(argb->h, box.y + box.h - box.h / 4);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint32_t v = static_cast<const uint32_t*>(argb->pixels)[size_t(y) * size_t(argb->pitch / 4) + size_t(x)];
      int r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
      if (std::abs(r - ir) + std::abs(g - ig) + std::abs(b - ib) < 45) {
        letters.push_back(Luminance(v));
        continue;
      }
      auto& bin = plate[uint32_t((r >> 4) << 8 | (g >> 4) << 4 | (b >> 4))];
      ++bin.first;
      bin.second += Luminance(v);
    }
  SDL_FreeSurface(argb);
  Measure m;
  m.letters = int(letters.size());
  if (letters.empty() || plate.empty()) return m;
  std::nth_element(letters.begin(), letters.begin() + letters.size() / 2, letters.end());
  auto most = std::max_element(plate.begin(), plate.end(),
                               [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
  m.ratio = Contrast(letters[letters.size() / 2], most->second.second / most->second.first);
  return m;
}

// A glyph drawn as a graphic needs 3:1 against the colour next to it: the median luminance of
// the pixels two steps outside its edge (its outline where it has one, else the plate).
Measure GlyphContrast(SDL_Surface* frame, SDL_Rect box) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_ARGB8888, 0);
  auto at = [&](int x, int y) { return static_cast<const uint32_t*>(argb->pixels)[size_t(y) * size_t(argb->pitch / 4) + size_t(x)]; };
  auto glyph = [&](uint32_t v) { return ((v >> 16) & 0xFF) + ((v >> 8) & 0xFF) + (v & 0xFF) > 3 * 240; };
  std::vector<double> inside, beside;
  const int x0 = std::max(2, box.x), x1 = std::min(argb->w - 2, box.x + box.w);
  const int y0 = std::max(2, box.y), y1 = std::min(argb->h - 2, box.y + box.h);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint32_t v = at(x, y);
      if (!glyph(v)) continue;
      inside.push_back(Luminance(v));
      for (auto [dx, dy] : {std::pair{2, 0}, {-2, 0}, {0, 2}, {0, -2}})
        if (uint32_t n = at(x + dx, y + dy); !glyph(n) && !glyph(at(x + dx / 2, y + dy / 2))) beside.push_back(Luminance(n));
    }
  SDL_FreeSurface(argb);
  Measure m;
  m.letters = int(inside.size());
  if (inside.empty() || beside.empty()) return m;
  auto median = [](std::vector<double>& v) {
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
  };
  m.ratio = Contrast(median(inside), median(beside));
  return m;
}

class CaptionContrastTest : public HomeTest {};

struct Case {
  const char* scene;
  const char* show;     // a panel to open first, or null
  const char* caption;  // the caption's path
};

TEST_F(CaptionContrastTest, MainButtonsCaptionsReachThreeToOne) {
  const Case cases[] = {
      {"Intro", nullptr, "StartButton/Caption"},
      {"BodySelection", "DoneButton", "DoneButton/Caption"},
      {"BodySelection", "StartAgainPanel", "StartAgainPanel/Card/YesButton/Caption"},
      {"BodySelection", "StartAgainPanel", "StartAgainPanel/Card/NoButton/Caption"},
      {"BodySelection", "NoInternetConnectionPanel", "NoInternetConnectionPanel/Card/OkButton/Caption"},
      {"Gallery", nullptr, "MakeCreatureButton/Caption"},
  };
  for (auto [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}}) {
    Boot(w, h);
    PastLoading();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.caption) + " at " + std::to_string(w) + "x" + std::to_string(h));
      Load(c.scene);
      RunFor(1.5);  // the lists and buttons that bounce in have settled
      if (c.show)
        for (zn::GameObject* go : app::MatchTargets(c.show)) go->SetActive(true);
      Frames(2);
      zn::GameObject* caption = Obj(c.caption);
      ASSERT_NE(caption, nullptr);
      auto* text = caption->GetComponent<zn::Text>();
      ASSERT_NE(text, nullptr);
      zn::SoftwareFrame frame;
      SDL_Surface* shot = frame.Render();
      ASSERT_NE(shot, nullptr);
      Measure m = CaptionContrast(shot, ScreenBox(caption, h), text->color);
      EXPECT_GT(m.letters, 50) << "the caption is drawn";
      EXPECT_GE(m.ratio, 3.0);
      std::cout << "contrast " << c.caption << " " << w << "x" << h << ": " << m.ratio << ":1\n";
      if (c.show)
        for (zn::GameObject* go : app::MatchTargets(c.show)) go->SetActive(false);
    }
    TearDown();
    SetUp();
  }
}

// The white glyphs of the icon buttons against the colour next to them, as graphics: 3:1 too.
TEST_F(CaptionContrastTest, IconGlyphsReachThreeToOne) {
  const Case cases[] = {
      {"Intro", nullptr, "SettingsButton"},
      {"BodySelection", nullptr, "HomeButton"},
      {"BodySelection", nullptr, "SurpriseButton"},
      {"BodySelection", nullptr, "CoinPlusImage"},
      {"Dance", nullptr, "ChangeDanceButton/Icon"},
      {"Dance", nullptr, "ChangeBackgroundButton/Icon"},
      {"Dance", nullptr, "ShareButton/Icon"},
      {"Dance", nullptr, "GardenButton/Icon"},
  };
  Boot(1080, 1920);
  PastLoading();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    Load(c.scene);
    RunFor(1.5);
    Frames(2);
    zn::GameObject* icon = Obj(c.caption);
    ASSERT_NE(icon, nullptr);
    zn::SoftwareFrame frame;
    SDL_Surface* shot = frame.Render();
    ASSERT_NE(shot, nullptr);
    Measure m = GlyphContrast(shot, ScreenBox(icon, 1920));
    std::cout << "contrast " << c.caption << ": " << m.ratio << ":1 (" << m.letters << " glyph pixels)\n";
    EXPECT_GT(m.letters, 30) << "the glyph is drawn";
    EXPECT_GE(m.ratio, 3.0);
  }
}

}  // namespace

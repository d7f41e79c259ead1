// The captions of the game's main buttons stand out from their plates as the player sees them:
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

}  // namespace

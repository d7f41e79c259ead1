// The card before a rewarded video: only its yes lets the video's path run, once; everything
// else (no, a tap beside the card, the back key) leaves nothing behind.
#include <gtest/gtest.h>

#include "engine/core/covers.h"
#include "engine/render/overlay.h"
#include "engine/services/screen.h"
#include "game/ads/VideoOffer.h"

using game::VideoOffer;

namespace {

class OfferTest : public testing::Test {
 protected:
  // The covers and the offer are static state shared by the whole process, so they are reset both
  // before and after each test.
  void SetUp() override {
    zn::Covers::Reset();
    VideoOffer::ResetForNewProcess();
    zn::Screen::SetSize(1080, 1920);
    // At 160 dpi one dp is one pixel.
    zn::Screen::SetDpi(160);
  }
  void TearDown() override {
    VideoOffer::ResetForNewProcess();
    zn::Covers::Reset();
  }
  static zn::Vec2 Centre(const zn::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }
  // Both events go to the overlay found under the first point, even when the finger lifts
  // elsewhere. A failed assertion here leaves only this helper, not the calling test.
  static void Press(zn::Vec2 down, zn::Vec2 up) {
    zn::Overlay* card = zn::Overlays::At(down);
    ASSERT_NE(card, nullptr);
    card->HandlePointer({zn::OverlayPointer::Down, down});
    card->HandlePointer({zn::OverlayPointer::Up, up});
  }
};

TEST_F(OfferTest, OnlyYesStartsTheVideoAndOnlyOnce) {
  int started = 0;
  auto ask = [&] { VideoOffer::Ask(nullptr, [&] { ++started; }); };
  ask();
  EXPECT_EQ(zn::Covers::Top(), "video offer");
  // Adds 100 rather than 1, so if this callback ever ran, the count checked below would show which
  // offer it came from.
  VideoOffer::Ask(nullptr, [&] { started += 100; });  // a second offer while one is open
  auto rects = VideoOffer::ButtonRects();
  ASSERT_EQ(rects.size(), 2u);
  // The first rectangle is yes and the second is no.
  Press(Centre(rects[0]), Centre(rects[1]));
  EXPECT_TRUE(VideoOffer::IsOpen()) << "slid from yes to no: nothing";
  Press(Centre(rects[0]), Centre(rects[0]));
  EXPECT_FALSE(VideoOffer::IsOpen());
  EXPECT_EQ(started, 1) << "the first offer's yes, once";
  EXPECT_TRUE(zn::Covers::Names().empty());

  struct Way {
    const char* what;
    std::function<void()> answer;
  };
  // Each way out gets a fresh offer in the loop below, which must close it and leave no cover
  // behind.
  const Way nos[] = {{"no", [&] { Press(Centre(rects[1]), Centre(rects[1])); }},
                     {"beside the card", [&] { Press({5, 5}, {5, 5}); }},
                     {"back key", [&] { VideoOffer::Answer(false); }}};
  for (const Way& way : nos) {
    ask();
    way.answer();
    EXPECT_FALSE(VideoOffer::IsOpen()) << way.what;
    EXPECT_TRUE(zn::Covers::Names().empty()) << way.what;
  }
  // Still 1 after three more offers, so none of the refusals ran the callback.
  EXPECT_EQ(started, 1);
  EXPECT_EQ(VideoOffer::Accepted(), 1);
}

// Yes and no are big (at least 48 dp) and apart, inside the screen, at every shape.
TEST_F(OfferTest, AnswersAreBigAndApartAtEveryScreenSize) {
  struct Case {
    int w, h;
    float dpi;
  } cases[] = {{720, 1280, 320}, {1080, 2400, 420}, {1536, 2048, 320}, {1280, 720, 160}, {480, 800, 240}};
  for (const auto& c : cases) {
    zn::Screen::SetSize(c.w, c.h);
    zn::Screen::SetDpi(c.dpi);
    // Turns 48 dp into pixels: 96 at 320 dpi, 126 at 420 and 72 at 240.
    const float min_px = 48 * c.dpi / 160;
    auto rects = VideoOffer::ButtonRects();
    for (const zn::Rect& r : rects) {
      // The shorter side is what counts, with half a pixel allowed for rounding.
      EXPECT_GE(std::min(r.width, r.height), min_px - 0.5f) << c.w << "x" << c.h;
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.xMax() <= float(c.w) && r.yMax() <= float(c.h)) << c.w << "x" << c.h;
    }
    // Yes must end before no begins, so the two stay side by side even on the wide 1280 × 720
    // screen.
    EXPECT_TRUE(rects[0].xMax() <= rects[1].x) << c.w << "x" << c.h;
    EXPECT_GT(rects[0].width * rects[0].height, rects[1].width * rects[1].height) << "yes is the big one";
  }
}

}  // namespace

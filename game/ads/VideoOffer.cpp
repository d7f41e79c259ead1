/*
 * Puts a modal card over the game and runs a stored callback if the player agrees. Ask fills the
 * one shared OfferState and pushes a cover; from then on the overlay counts as visible, draws the
 * card and receives pointer events. A button release, a tap beside the card and the cover's close
 * action all end in Answer, which empties the state through Shut before it runs the callback.
 * Drawing and hit testing each compute the layout afresh from the current size, so nothing has to
 * be updated when the window changes.
 */
#include "game/ads/VideoOffer.h"

#include <algorithm>
#include <utility>

#include "engine/ads/mobile_ads.h"
#include "engine/core/covers.h"
#include "engine/core/log.h"
#include "engine/render/overlay.h"
#include "engine/resources/resources.h"
#include "engine/services/screen.h"
#include "engine/ui/widgets.h"
#include "game/config.h"

namespace game {
namespace {

const zn::Color kDim{0.08f, 0.05f, 0.15f, 0.62f};
const zn::Color kCream{1.0f, 0.97f, 0.90f, 1};
const zn::Color kPlate{1, 1, 1, 1};
const zn::Color kPressed{0.82f, 0.82f, 0.82f, 1};
constexpr int kYes = 0, kNo = 1;

// Reference layout (1080 × 1920 units), scaled to the screen like the game's canvas.
constexpr float kCardW = 900, kCardH = 1060, kPictureSide = 520, kPlaySide = 210;
constexpr float kYesW = 430, kYesH = 260, kNoW = 300, kNoH = 200;

// Everything here is in screen pixels; s is how many pixels one reference unit takes.
struct Layout {
  float s = 1;
  zn::Rect card, plate, picture, play;
  zn::Rect buttons[2];  // yes, no
};

// Scales by the tighter axis so the whole card fits. On a 1080 × 1920 screen s is 1 and the card
// starts at (90, 430). Its bottom edge is 1490, so the buttons end at 1430: yes at (150, 1170), no
// at (630, 1200), as long as the minimum size does not enlarge them.
Layout LayoutFor(int w, int h) {
  Layout l;
  l.s = std::min(float(w) / config::kReferenceWidth, float(h) / config::kReferenceHeight);
  const float s = l.s;
  // Floor for the button sides, so a small window keeps them pressable: at device scale 3 it is
  // 144 pixels, and a no button scaled down to 100 high grows to 144.
  const float min_px = 48 * zn::MobileAds::GetDeviceScale();
  l.card = {(float(w) - kCardW * s) / 2, (float(h) - kCardH * s) / 2, kCardW * s, kCardH * s};
  const float cx = l.card.x + l.card.width / 2;
  l.plate = {cx - kPictureSide * s / 2, l.card.y + 70 * s, kPictureSide * s, kPictureSide * s};
  const float inset = 40 * s;
  l.picture = {l.plate.x + inset, l.plate.y + inset, l.plate.width - 2 * inset, l.plate.height - 2 * inset};
  // The play sign hangs over the plate's lower right corner, with 60% of its width and height
  // inside.
  l.play = {l.plate.xMax() - kPlaySide * s * 0.6f, l.plate.yMax() - kPlaySide * s * 0.6f, kPlaySide * s,
            kPlaySide * s};
  const float bottom = l.card.yMax() - 60 * s;
  const float yes_w = std::max(kYesW * s, min_px), yes_h = std::max(kYesH * s, min_px);
  const float no_w = std::max(kNoW * s, min_px), no_h = std::max(kNoH * s, min_px);
  // The row is measured after the floor is applied, so enlarged buttons stay centred and keep
  // their gap.
  const float gap = 50 * s, row = yes_w + gap + no_w;
  l.buttons[kYes] = {cx - row / 2, bottom - yes_h, yes_w, yes_h};
  l.buttons[kNo] = {cx - row / 2 + yes_w + gap, bottom - yes_h + (yes_h - no_h) / 2, no_w, no_h};
  return l;
}

bool Inside(zn::Rect r, zn::Vec2 p) { return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax(); }

// Null when no such file exists, which lets Plate fall back to a plain shape and Sign draw
// nothing.
std::shared_ptr<zn::Sprite> Picture(const char* path) {
  if (zn::Resources::FileFor(path, ".png").empty()) return nullptr;
  return zn::Resources::LoadSprite(path);
}

// The largest rectangle of the sprite's shape inside r, centred.
zn::Rect Fit(const zn::Sprite& sprite, zn::Rect r) {
  const float sw = sprite.rect.width, sh = sprite.rect.height;
  // A sprite without area would divide by zero below. Otherwise, 200 × 100 in a 440 square gives k
  // = 2.2, hence 440 × 220 placed 110 down.
  if (sw <= 0 || sh <= 0) return r;
  const float k = std::min(r.width / sw, r.height / sh);
  const float w = sw * k, h = sh * k;
  return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

class OfferOverlay : public zn::Overlay {
 public:
  bool Visible() const override;
  void Draw(zn::Painter& painter) override;
  void HandlePointer(const zn::OverlayPointer& event) override;

 private:
  // The button the current press began on, or -1; moves leave it alone, and the release reads and
  // clears it.
  int pressed_ = -1;
};

struct OfferState {
  bool open = false;
  std::shared_ptr<zn::Sprite> picture;
  std::function<void()> yes;
  zn::Covers::Id cover = 0;
  int accepted = 0;
  OfferOverlay overlay;
};

// Built on first use and kept for the life of the process, so the overlay address given to
// zn::Overlays stays valid.
OfferState& O() {
  static OfferState o;
  return o;
}

// Closes the card and hands its callback to the caller, leaving the state empty. Answer can
// therefore run an action that opens another offer without that offer being refused or wiped.
std::function<void()> Shut() {
  OfferState& o = O();
  o.open = false;
  o.picture.reset();
  zn::Covers::Remove(o.cover);
  o.cover = 0;
  return std::exchange(o.yes, nullptr);
}

bool OfferOverlay::Visible() const { return O().open; }

void Plate(zn::Painter& p, const char* sprite, zn::Rect r, zn::Color colour, float radius, zn::Color tint) {
  if (auto picture = Picture(sprite))
    p.DrawSprite(*picture, r, colour * tint);
  else
    p.FillRoundedRect(r, radius, colour * tint);
}

void Sign(zn::Painter& p, const char* sprite, zn::Rect r, zn::Color tint = zn::Color::White()) {
  if (auto icon = Picture(sprite)) p.DrawSprite(*icon, Fit(*icon, r), tint);
}

zn::Rect Inset(zn::Rect r, float by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

void OfferOverlay::Draw(zn::Painter& p) {
  const OfferState& o = O();
  const Layout l = LayoutFor(p.width(), p.height());
  const float s = l.s;
  p.FillRect({0, 0, float(p.width()), float(p.height())}, kDim);
  Plate(p, "UI/panel_cream", l.card, kCream, 60 * s, zn::Color::White());
  Plate(p, "UI/panel_white", l.plate, kPlate, 50 * s, zn::Color::White());
  if (o.picture) p.DrawSprite(*o.picture, Fit(*o.picture, l.picture));
  Sign(p, "UI/icon_play", l.play);
  const zn::Color yes_tint = pressed_ == kYes ? kPressed : zn::Color::White();
  const zn::Color no_tint = pressed_ == kNo ? kPressed : zn::Color::White();
  Plate(p, "UI/button_green", l.buttons[kYes], zn::Color::White(), 50 * s, yes_tint);
  Sign(p, "UI/check", Inset(l.buttons[kYes], l.buttons[kYes].height * 0.18f), yes_tint);
  Plate(p, "UI/button_orange", l.buttons[kNo], zn::Color::White(), 50 * s, no_tint);
  Sign(p, "UI/icon_close", Inset(l.buttons[kNo], l.buttons[kNo].height * 0.2f), no_tint);
}

void OfferOverlay::HandlePointer(const zn::OverlayPointer& event) {
  const Layout l = LayoutFor(zn::Screen::width(), zn::Screen::height());
  int at = -1;
  // Stays -1 when the pointer is on neither button.
  for (int i = 0; i < 2; ++i)
    if (Inside(l.buttons[i], event.position)) at = i;
  if (event.kind == zn::OverlayPointer::Down) pressed_ = at;
  if (event.kind != zn::OverlayPointer::Up) return;
  const int was = std::exchange(pressed_, -1);
  const bool beside_card = !Inside(l.card, event.position);
  // A tap beside the card answers no, as on the game's other pop-ups; a press counts where it
  // was released on what it began on.
  if (was < 0) {
    if (beside_card) {
      zn::Button::ClickFeedback();
      VideoOffer::Answer(false);
    }
    return;
  }
  // Sliding off a button before letting go cancels the press, even when the release lands beside
  // the card.
  if (was != at) return;
  zn::Button::ClickFeedback();
  VideoOffer::Answer(was == kYes);
}

}  // namespace

void VideoOffer::Ask(std::shared_ptr<zn::Sprite> picture, std::function<void()> yes) {
  Install();
  OfferState& o = O();
  // Replacing the open offer would overwrite the first cover's id, and Shut could then no longer
  // remove that cover. The refused callback is dropped.
  if (o.open) {
    zn::Log::Info("Video offer: already open; a second offer waits for nothing");
    return;
  }
  o.open = true;
  o.picture = std::move(picture);
  o.yes = std::move(yes);
  // The cover's close action goes through Answer as well, so it clears the same state as a press
  // on no.
  o.cover = zn::Covers::Push("video offer", {.back = zn::CoverBack::Close,
                                             .close = [] { VideoOffer::Answer(false); },
                                             .hidesBanner = true,
                                             .system = true});
  zn::Log::Info("Video offer: asks whether to watch a video");
}

bool VideoOffer::IsOpen() { return O().open; }
int VideoOffer::Accepted() { return O().accepted; }

void VideoOffer::Answer(bool yes) {
  OfferState& o = O();
  // Makes a late or repeated answer harmless: the callback runs at most once per card.
  if (!o.open) return;
  std::function<void()> action = Shut();
  if (!yes) {
    zn::Log::Info("Video offer: no; no video");
    return;
  }
  // Counts the yes itself, before the action runs, whether or not a video follows.
  ++o.accepted;
  zn::Log::Info("Video offer: yes; the video goes ahead");
  if (action) action();
}

std::vector<zn::Rect> VideoOffer::ButtonRects() {
  const Layout l = LayoutFor(zn::Screen::width(), zn::Screen::height());
  return {std::begin(l.buttons), std::end(l.buttons)};
}

void VideoOffer::Install() { zn::Overlays::Add(&O().overlay); }

void VideoOffer::ResetForNewProcess() {
  // The returned callback is discarded on purpose; a reset must not start a video.
  Shut();
  O().accepted = 0;
}

}  // namespace game

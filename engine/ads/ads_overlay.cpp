#include "engine/ads/ads_overlay.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/ads/mobile_ads.h"
#include "engine/core/main_queue.h"
#include "engine/resources/resources.h"
#include "engine/services/screen.h"
#include "engine/services/translations.h"

namespace zn {
namespace {

const Color kInk{0.12f, 0.12f, 0.16f};
const Color kBannerEdge{42 / 255.f, 33 / 255.f, 64 / 255.f};  // the banner creatives' outline
const Color kWhite = Color::White();

// The sprite's picture fitted inside r, centred, keeping its proportions.
Rect Fit(const Sprite& s, Rect r) {
  if (s.rect.width <= 0 || s.rect.height <= 0) return r;
  float k = std::min(r.width / s.rect.width, r.height / s.rect.height);
  float w = s.rect.width * k, h = s.rect.height * k;
  return {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
}

void Card(Painter& p, Rect r, const AdCreative& product, float text_px) {
  p.FillRoundedRect(r, text_px * 0.6f, product.colour);
  Rect title{r.x, r.y + r.height * 0.25f, r.width, r.height * 0.3f};
  p.DrawText(product.name, title, text_px * 1.6f, kWhite);
  Rect line{r.x, r.y + r.height * 0.55f, r.width, r.height * 0.2f};
  p.DrawText(product.line, line, text_px, kWhite);
}

}  // namespace

bool AdsOverlay::Visible() const {
  if (AdNetwork::Shown()) return true;
  for (auto& b : AdNetwork::LiveBanners())
    if (b->IsShowing()) return true;
  return false;
}

bool AdsOverlay::Contains(Vec2 point) const {
  if (AdNetwork::Shown()) return true;
  for (auto& b : AdNetwork::LiveBanners()) {
    Rect r = b->ScreenRect();
    if (b->IsShowing() && point.x >= r.x && point.x <= r.xMax() && point.y >= r.y && point.y <= r.yMax()) return true;
  }
  return false;
}

Rect AdsOverlay::CloseButtonRect(int width, int height) {
  float side = std::max(48.f, 0.09f * float(std::min(width, height)));
  float margin = side * 0.4f;
  // On the screen, the close control keeps inside the safe area (clear of a notch).
  ScreenInsets in = width == Screen::width() && height == Screen::height() ? Screen::safeInsets() : ScreenInsets{};
  return {float(width - in.right) - side - margin, float(in.top) + margin, side, side};
}

// Laid out from the bottom up, so the install button stays on a wide, low screen too: the
// button, the caption's line over it, and the creative in what is left under the badge.
AdsOverlay::FullScreenLayout AdsOverlay::LayOutFullScreen(int width, int height) {
  const float w = float(width), h = float(height), unit = std::min(w, h) / 30.f;
  FullScreenLayout l;
  float install_w = std::min(w * 0.5f, unit * 15);
  l.install = {(w - install_w) / 2, h - unit * 6.7f, install_w, unit * 3.2f};
  l.caption = {0, l.install.y - unit * 4, w, unit * 3};
  float top = std::max(h * 0.12f, CloseButtonRect(width, height).yMax());  // under the badge and the close button
  l.stage = {unit * 2, top, w - unit * 4, std::max(unit, l.caption.y - unit - top)};
  return l;
}

std::shared_ptr<Sprite> AdsOverlay::Creative(const std::string& path) {
  auto it = creatives_.find(path);
  if (it != creatives_.end()) return it->second;
  // Ask quietly first: a build without the pictures draws cards instead of logging errors.
  std::shared_ptr<Sprite> sprite;
  if (!Resources::FileFor(path, ".png").empty()) sprite = Resources::LoadSprite(path);
  creatives_[path] = sprite;
  return sprite;
}

void AdsOverlay::Draw(Painter& painter) {
  DrawBanners(painter);
  if (AdNetwork::Shown()) DrawFullScreen(painter);
}

void AdsOverlay::DrawBanners(Painter& p) {
  for (auto& b : AdNetwork::LiveBanners()) {
    if (!b->IsShowing()) continue;
    Rect r = b->ScreenRect();
    const auto& creatives = CreativesOf(AdFormat::Banner);
    int index = std::clamp(b->creative_, 0, int(creatives.size()) - 1);
    const AdCreative& product = creatives[size_t(index)];
    p.FillRect(r, kWhite);
    if (auto s = Creative("Ads/banner" + std::to_string(index))) {
      // The strip follows the screen's width; the creative keeps its shape in the middle of it,
      // on the colour of its own outline so that what is left over reads as a frame.
      p.FillRect(r, kBannerEdge);
      p.DrawSprite(*s, Fit(*s, r));
    } else {
      float inset = r.height * 0.08f;
      Rect inner{r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset};
      p.FillRoundedRect(inner, inset * 2, product.colour);
      Rect name{inner.x, inner.y, inner.width, inner.height * 0.58f};
      Rect line{inner.x, name.yMax(), inner.width, inner.height - name.height};
      p.DrawText(product.name, name, r.height * 0.3f, kWhite);
      p.DrawText(product.line, line, r.height * 0.18f, kWhite);
    }
    // The little "Ad" mark every banner carries.
    float tag = r.height * 0.28f;
    Rect mark{r.x, r.y, tag * 1.6f, tag};
    p.FillRect(mark, Color(0.98f, 0.80f, 0.10f));
    p.DrawText(Tr(N_("Ad")), mark, tag * 0.8f, kInk);
  }
}

void AdsOverlay::DrawFullScreen(Painter& p) {
  FullScreenAd* ad = AdNetwork::Shown();
  int w = p.width(), h = p.height();
  float unit = float(std::min(w, h)) / 30.f;
  bool rewarded = ad->format() == AdFormat::Rewarded;
  const auto& creatives = CreativesOf(ad->format());
  int index = std::clamp(ad->creative_, 0, int(creatives.size()) - 1);
  const AdCreative& product = creatives[size_t(index)];
  std::string path = std::string(rewarded ? "Ads/rewarded" : "Ads/interstitial") + std::to_string(index);

  p.FillRect({0, 0, float(w), float(h)}, Color(0.08f, 0.08f, 0.12f));
  const auto [stage, caption, install] = LayOutFullScreen(w, h);
  bool pictured = false;
  if (auto s = Creative(path)) {
    p.DrawSprite(*s, Fit(*s, stage));
    pictured = true;  // the creative names its own product
  } else {
    Card(p, stage, product, unit);
  }
  if (!pictured) p.DrawText(product.name, caption, unit * 1.5f, kWhite);
  p.FillRoundedRect(install, unit * 1.6f, Color(0.20f, 0.72f, 0.35f));
  p.DrawText(Tr(N_("Get it now")), install, unit * 1.3f, kWhite);

  Rect badge{unit, unit, unit * 3, unit * 1.6f};
  p.FillRoundedRect(badge, unit * 0.4f, Color(0.98f, 0.80f, 0.10f));
  p.DrawText(Tr(N_("Ad")), badge, unit, kInk);

  // The number shown is the time until the close control comes, on the network's own clock.
  int left = std::max(1, int(std::ceil(AdNetwork::SecondsUntilClose() - 1e-9)));
  Rect close = CloseButtonRect(w, h);
  if (AdNetwork::CloseButtonOffered()) {
    p.FillRoundedRect(close, close.width / 2, Color(1, 1, 1, 0.9f));
    p.DrawText("X", close, close.height * 0.55f, kInk);
  } else if (rewarded) {
    Rect count{float(w) * 0.3f, unit, float(w) * 0.4f, unit * 1.6f};
    p.FillRoundedRect(count, unit * 0.8f, Color(0, 0, 0, 0.6f));
    p.DrawText(TrFormat(N_("Reward in {0} s"), {std::to_string(left)}), count, unit * 0.9f, kWhite);
  } else {
    p.FillRoundedRect(close, close.width / 2, Color(0, 0, 0, 0.6f));
    p.DrawText(std::to_string(left), close, close.height * 0.5f, kWhite);
  }
  if (rewarded && AdNetwork::CloseButtonOffered()) {
    Rect done{float(w) * 0.25f, unit, float(w) * 0.5f, unit * 1.6f};
    p.FillRoundedRect(done, unit * 0.8f, Color(0.20f, 0.72f, 0.35f));
    p.DrawText(Tr(N_("Reward granted")), done, unit * 0.9f, kWhite);
  }
}

void AdsOverlay::HandlePointer(const OverlayPointer& event) {
  if (AdNetwork::Shown()) {
    Rect close = CloseButtonRect(Screen::width(), Screen::height());
    bool on_close = event.position.x >= close.x && event.position.x <= close.xMax() && event.position.y >= close.y &&
                    event.position.y <= close.yMax();
    if (event.kind == OverlayPointer::Down) {
      pressed_close_ = on_close;
      // A finger already on its way when the ad opened (a quick second tap on the game's
      // button) is not a click.
      press_counts_ = AdNetwork::ShownSeconds() >= AdNetwork::kIgnoreTouchesFor;
    }
    if (event.kind != OverlayPointer::Up) return;
    bool counts = std::exchange(press_counts_, false);
    if (on_close && std::exchange(pressed_close_, false)) {
      if (AdNetwork::PressCloseButton()) return;
    }
    // A tap anywhere else on the creative is a click: through the game's gate, if it has one.
    if (!on_close && counts) ClickOn(AdNetwork::ShownHandle());
    return;
  }
  if (event.kind != OverlayPointer::Up) return;
  for (auto& b : AdNetwork::LiveBanners()) {
    Rect r = b->ScreenRect();
    if (!b->IsShowing() || event.position.x < r.x || event.position.x > r.xMax() || event.position.y < r.y ||
        event.position.y > r.yMax())
      continue;
    std::weak_ptr<BannerView> weak = b;
    AdNetwork::ClickThrough([weak] {
      if (auto self = weak.lock(); !self || self->IsDestroyed()) return;
      AdNetwork::CountClick();
      MainQueue::Post([weak] {
        auto self = weak.lock();
        if (!self || self->IsDestroyed()) return;
        auto fn = self->OnAdClicked;
        if (fn) fn();
      });
    });
    return;
  }
}

// The click counts for the ad that was tapped, if it is still the one on screen.
void AdsOverlay::ClickOn(std::weak_ptr<FullScreenAd> tapped) {
  AdNetwork::ClickThrough([tapped] {
    FullScreenAd* ad = AdNetwork::Shown();
    if (!ad || ad != tapped.lock().get()) return;
    AdNetwork::CountClick();
    auto fn = ad->OnAdClicked;
    MainQueue::Post([fn] {
      if (fn) fn();
    });
  });
}

}  // namespace zn

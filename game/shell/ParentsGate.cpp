#include "game/shell/ParentsGate.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

#include "engine/ads/mobile_ads.h"
#include "engine/core/covers.h"
#include "engine/core/log.h"
#include "engine/core/main_queue.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/overlay.h"
#include "engine/resources/resources.h"
#include "engine/services/screen.h"
#include "engine/services/settings_store.h"
#include "engine/services/translations.h"
#include "engine/ui/widgets.h"
#include "game/config.h"
#include "game/shell/NumberWords.h"

namespace game {
namespace {

// The look of the game's pop-ups: a dimmed game, a cream card under a purple ribbon, big round
// buttons with outlined white captions.
const zn::Color kDim{0.08f, 0.05f, 0.15f, 0.62f};
const zn::Color kCream{1.0f, 0.97f, 0.90f, 1};
const zn::Color kInk{0.20f, 0.16f, 0.30f, 1};
const zn::Color kSoftInk{0.38f, 0.33f, 0.48f, 1};
const zn::Color kPurple{0.55f, 0.42f, 0.90f, 1};
const zn::Color kPink{1.0f, 0.45f, 0.62f, 1};
const zn::Color kCaptionOutline{0, 0, 0, 0.5f};
// A button's picture and the colour of the plain shape drawn when that picture is absent.
struct ButtonLook {
  const char* sprite;
  zn::Color fallback;
};
const ButtonLook kAnswerLooks[4] = {{"UI/button_green", {0.38f, 0.80f, 0.30f, 1}},
                                    {"UI/button_orange", {1.0f, 0.62f, 0.18f, 1}},
                                    {"UI/button_purple", {0.55f, 0.42f, 0.90f, 1}},
                                    {"UI/button_blue", {0.29f, 0.56f, 0.89f, 1}}};
// Index of the close button in Layout::buttons, straight after answers 0 to 3.
constexpr int kClose = 4;

// Reference layout (1080 × 1920 units), scaled to the screen like the game's canvas.
constexpr float kCardW = 920, kCardH = 1100, kRibbonW = 740, kRibbonH = 130;
// kAnswersTop counts from the card's top edge. At full size the two rows end at 480 + 240 + 40 +
// 240 = 1000, within the card's 1100.
constexpr float kAnswerW = 380, kAnswerH = 240, kGap = 40, kAnswersTop = 480, kCloseSide = 130;

struct Layout {
  float s = 1;
  zn::Rect card, ribbon, reason, question, words;
  zn::Rect buttons[5];  // four answers, then close
};

// Laid out in `area` (screen pixels, top-left origin): the screen's safe area.
Layout LayoutIn(zn::Rect area) {
  Layout l;
  l.s = std::min(area.width / config::kReferenceWidth, area.height / config::kReferenceHeight);
  float s = l.s;
  float min_px = ParentsGate::kMinButtonDp * zn::MobileAds::GetDeviceScale();
  l.card = {area.x + (area.width - kCardW * s) / 2, area.y + (area.height - kCardH * s) / 2, kCardW * s, kCardH * s};
  float cx = l.card.x + l.card.width / 2;
  l.ribbon = {cx - kRibbonW * s / 2, l.card.y - 50 * s, kRibbonW * s, kRibbonH * s};
  float inner = l.card.width - 100 * s;
  l.reason = {cx - inner / 2, l.card.y + 110 * s, inner, 100 * s};
  l.question = {cx - inner / 2, l.card.y + 215 * s, inner, 150 * s};
  l.words = {cx - inner / 2, l.card.y + 365 * s, inner, 80 * s};
  float bw = std::max(kAnswerW * s, min_px), bh = std::max(kAnswerH * s, min_px);
  float gap = kGap * s;
  for (int i = 0; i < 4; ++i) {
    float x = cx + (i % 2 == 0 ? -gap / 2 - bw : gap / 2);
    float y = l.card.y + kAnswersTop * s + float(i / 2) * (bh + gap);
    l.buttons[i] = {x, y, bw, bh};
  }
  float side = std::max(kCloseSide * s, min_px);
  l.buttons[kClose] = {l.card.xMax() + 30 * s - side, l.card.y - 30 * s, side, side};
  return l;
}

// On the screen the gate keeps to its safe area; on a picture of another size, to the whole.
Layout LayoutFor(int w, int h) {
  if (w == zn::Screen::width() && h == zn::Screen::height()) return LayoutIn(zn::Screen::safeAreaTopLeft());
  return LayoutIn({0, 0, float(w), float(h)});
}

bool Inside(zn::Rect r, zn::Vec2 p) { return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax(); }

// A UI picture, or null (plain shapes) when the art is not there.
std::shared_ptr<zn::Sprite> Picture(const char* path) {
  if (zn::Resources::FileFor(path, ".png").empty()) return nullptr;
  return zn::Resources::LoadSprite(path);
}

class GateOverlay : public zn::Overlay {
 public:
  bool Visible() const override;
  void Draw(zn::Painter& painter) override;
  void HandlePointer(const zn::OverlayPointer& event) override;

 private:
  void Plate(zn::Painter& p, const char* sprite, zn::Rect r, zn::Color colour, float radius, bool pressed,
             bool tinted = false);
  void DrawWait(zn::Painter& p, const Layout& l);
  int pressed_ = -1;
  bool pressed_hasty_ = false;  // the press began before a second of quiet
};

void EndWaitCard();
double Now();
bool Quiet();

struct GateState {
  bool open = false;
  // When the question appeared or the gate was last touched (Time::unscaledTime): an answer
  // needs a second of quiet before it, the time to read.
  double quiet_since = 0;
  GateGuard guards = GateGuard::Url;
  GateQuestion question;
  std::function<void()> action;
  zn::Covers::Id cover = 0;
  int passes = 0;
  bool installed = false;
  GateOverlay overlay;
  // The lock-out after wrong answers, on the unscaled clock; read from the settings once per
  // process, since a child can end the game and start it again.
  int wrong_in_a_row = 0;
  double locked_until = 0;
  bool lock_loaded = false;
  bool waiting = false;  // the "ask a grown-up" wait card is showing
  zn::Covers::Id wait_cover = 0;
};

// Built on first use and alive until exit, so the overlay's address stays valid after it is given
// to zn::Overlays.
GateState& G() {
  static GateState g;
  return g;
}

// Closes the gate and hands back what it held.
std::function<void()> Shut() {
  GateState& g = G();
  g.open = false;
  zn::Covers::Remove(g.cover);
  g.cover = 0;
  // Empties the stored action while returning it, so one action cannot be run twice.
  return std::exchange(g.action, nullptr);
}

bool GateOverlay::Visible() const { return G().open || G().waiting; }

// A picture tinted like the game's panels (a cream card, a purple ribbon) or a white-tinted
// button, else a plain rounded shape of the same colour.
void GateOverlay::Plate(zn::Painter& p, const char* sprite, zn::Rect r, zn::Color colour, float radius,
                        bool pressed, bool tinted) {
  // Multiplied into the final colour: white changes nothing, while 0.82 darkens a pressed button.
  zn::Color press = pressed ? zn::Color{0.82f, 0.82f, 0.82f, 1} : zn::Color::White();
  if (auto picture = Picture(sprite))
    p.DrawSprite(*picture, r, (tinted ? colour : zn::Color::White()) * press);
  else
    p.FillRoundedRect(r, radius, colour * press);
}

void GateOverlay::Draw(zn::Painter& p) {
  const GateState& g = G();
  Layout l = LayoutFor(p.width(), p.height());
  float s = l.s;
  if (!g.open) {
    DrawWait(p, l);
    return;
  }
  p.FillRect({0, 0, float(p.width()), float(p.height())}, kDim);
  Plate(p, "UI/panel_cream", l.card, kCream, 60 * s, false, true);
  Plate(p, "UI/panel_title", l.ribbon, kPurple, 40 * s, false, true);
  p.DrawOutlinedText(zn::Tr(zn::N_("For grown-ups")), l.ribbon, 60 * s, zn::Color::White(), kCaptionOutline, 3 * s);
  p.DrawText(zn::Tr(ParentsGate::Reason(g.guards)), l.reason, 40 * s, kInk);
  p.DrawText(ShownQuestion(g.question), l.question, 84 * s, kInk);
  p.DrawText(ShownWords(g.question), l.words, 42 * s, kSoftInk);
  for (int i = 0; i < 4; ++i) {
    zn::Rect r = l.buttons[i];
    Plate(p, kAnswerLooks[i].sprite, r, kAnswerLooks[i].fallback, 50 * s, pressed_ == i);
    p.DrawOutlinedText(std::to_string(g.question.choices[size_t(i)]), r, std::min(r.height * 0.5f, 120 * s),
                       zn::Color::White(), kCaptionOutline, 4 * s);
  }
  zn::Rect close = l.buttons[kClose];
  if (auto icon = Picture("UI/icon_close")) {
    p.DrawSprite(*icon, close, pressed_ == kClose ? zn::Color{0.82f, 0.82f, 0.82f, 1} : zn::Color::White());
  } else {
    p.FillRoundedRect(close, close.width / 2, kPink);
    p.DrawOutlinedText("X", close, close.height * 0.5f, zn::Color::White(), kCaptionOutline, 3 * s);
  }
}

void GateOverlay::HandlePointer(const zn::OverlayPointer& event) {
  if (!G().open) {
    // The wait card: any tap puts it away (the wait goes on).
    if (event.kind == zn::OverlayPointer::Up) EndWaitCard();
    return;
  }
  Layout l = LayoutFor(zn::Screen::width(), zn::Screen::height());
  int at = -1;
  for (int i = 0; i < 5; ++i)
    if (Inside(l.buttons[i], event.position)) at = i;
  if (event.kind == zn::OverlayPointer::Down) {
    pressed_ = at;
    pressed_hasty_ = !Quiet();
    G().quiet_since = Now();  // any touch on the gate starts the quiet again
  }
  if (event.kind != zn::OverlayPointer::Up) return;
  int was = std::exchange(pressed_, -1);
  // A press counts where it was released on what it began on; a tap beside the card does nothing.
  if (was < 0 || was != at) return;
  zn::Button::ClickFeedback();  // the gate's buttons tap like every other
  if (was == kClose)
    ParentsGate::Close();
  else
    ParentsGate::Answer(was, pressed_hasty_);
}

// The waits after one, two, three... wrong answers in a row: the longest repeats.
constexpr double kWaits[] = {10, 30, 60, 120, 300};
// No one reads the question and finds its answer faster: a press this early is a guess.
constexpr double kReadingSeconds = 1.0;
const char* kWrongKey = "GateWrongAnswers";
const char* kLockKey = "GateLockedFor";

double Now() { return zn::Time::unscaledTime; }
bool Quiet() { return Now() - G().quiet_since >= kReadingSeconds; }

void LoadLock() {
  GateState& g = G();
  if (g.lock_loaded) return;
  g.lock_loaded = true;
  const zn::SettingsStore& store = zn::SettingsStore::Process();
  g.wrong_in_a_row = std::clamp(store.GetInt(kWrongKey, 0), 0, 1000);
  // A restart does not shorten the wait: it runs again from the process's start (the clock
  // starts at 0), whole, and never longer than the longest wait.
  int left = std::clamp(store.GetInt(kLockKey, 0), 0, int(kWaits[std::size(kWaits) - 1]));
  g.locked_until = left;
}

double SecondsLocked() {
  LoadLock();
  return std::max(0.0, G().locked_until - Now());
}

void StoreLock(int wrong, int seconds) {
  zn::SettingsStore& store = zn::SettingsStore::Process();
  if (wrong > 0) store.SetInt(kWrongKey, wrong);
  else store.DeleteKey(kWrongKey);
  if (seconds > 0) store.SetInt(kLockKey, seconds);
  else store.DeleteKey(kLockKey);
  store.Save();
}

void LockAfterWrongAnswer() {
  GateState& g = G();
  double wait = kWaits[std::min(size_t(g.wrong_in_a_row), std::size(kWaits) - 1)];
  ++g.wrong_in_a_row;
  g.locked_until = Now() + wait;
  StoreLock(g.wrong_in_a_row, int(wait));
}

void UnlockAfterRightAnswer() {
  GateState& g = G();
  bool stored = zn::SettingsStore::Process().HasKey(kWrongKey) || zn::SettingsStore::Process().HasKey(kLockKey);
  g.wrong_in_a_row = 0;
  g.locked_until = 0;
  if (stored) StoreLock(0, 0);
}

void EndWaitCard() {
  GateState& g = G();
  if (!g.waiting) return;
  g.waiting = false;
  zn::Covers::Remove(std::exchange(g.wait_cover, 0));
}

// While the wait card shows, it looks once a frame whether the wait is over.
void WatchWait() {
  if (!G().waiting) return;
  if (SecondsLocked() <= 0) {
    EndWaitCard();
    return;
  }
  zn::MainQueue::Post(WatchWait);
}

void ShowWaitCard() {
  GateState& g = G();
  if (g.waiting) return;
  g.waiting = true;
  g.wait_cover = zn::Covers::Push("grown-up wait", {.back = zn::CoverBack::Close,
                                                     .close = [] { EndWaitCard(); },
                                                     .hidesBanner = true,
                                                     .system = true});
  zn::MainQueue::Post(WatchWait);
}

// The wait is a picture: a grown-up's clock whose dots go out one by one, under the ribbon
// the question card wears; the one line says who can help.
void GateOverlay::DrawWait(zn::Painter& p, const Layout& l) {
  float s = l.s;
  const GateState& g = G();
  p.FillRect({0, 0, float(p.width()), float(p.height())}, kDim);
  Plate(p, "UI/panel_cream", l.card, kCream, 60 * s, false, true);
  Plate(p, "UI/panel_title", l.ribbon, kPurple, 40 * s, false, true);
  p.DrawOutlinedText(zn::Tr(zn::N_("For grown-ups")), l.ribbon, 60 * s, zn::Color::White(), kCaptionOutline, 3 * s);
  float cx = l.card.x + l.card.width / 2, cy = l.card.y + 560 * s, radius = 260 * s;
  p.FillRoundedRect({cx - radius, cy - radius, 2 * radius, 2 * radius}, radius, {0.93f, 0.90f, 1.0f, 1});
  double total = kWaits[std::min(size_t(std::max(g.wrong_in_a_row, 1) - 1), std::size(kWaits) - 1)];
  double left = std::min(SecondsLocked(), total);
  constexpr int kDots = 12;
  int lit = int(std::ceil(left / total * kDots));
  for (int i = 0; i < kDots; ++i) {
    float angle = float(i) * 6.2831853f / kDots;
    float dx = std::sin(angle) * radius * 0.78f, dy = -std::cos(angle) * radius * 0.78f, d = 34 * s;
    zn::Color colour = i < lit ? kPurple : zn::Color{0.80f, 0.76f, 0.88f, 1};
    p.FillRoundedRect({cx + dx - d, cy + dy - d, 2 * d, 2 * d}, d, colour);
  }
  // The clock's two hands.
  p.FillRoundedRect({cx - 12 * s, cy - 150 * s, 24 * s, 162 * s}, 12 * s, kInk);
  p.FillRoundedRect({cx - 12 * s, cy - 12 * s, 110 * s, 24 * s}, 12 * s, kInk);
  p.DrawText(zn::Tr(zn::N_("Ask a grown-up")), {l.card.x, l.card.y + 880 * s, l.card.width, 120 * s}, 64 * s, kInk);
}

// The wrong answers are the other rungs of a ladder the right answer stands on: the same last
// digit and the same parity as the right answer, so neither gives it away, and the right
// answer is as often the smallest, the biggest or either middle one. The rung and the button
// places are drawn at random.
std::array<int, 4> LadderAround(int answer, int step, zn::RandomGenerator& pick) {
  // The lowest rung must stay above zero; an answer too small for every rung has fewer places.
  int highest_rung = std::min(3, (answer - 1) / step);
  int rung = pick.Range(0, highest_rung + 1);
  std::array<int, 4> ladder{};
  for (int i = 0; i < 4; ++i) ladder[size_t(i)] = answer + (i - rung) * step;
  for (size_t i = 0; i + 1 < ladder.size(); ++i) std::swap(ladder[i], ladder[size_t(pick.Range(int(i), 4))]);
  return ladder;
}

// A times table's ladder steps by a factor, so every answer is in the same table; an even
// factor keeps the four of one parity, and with two odd factors twice the factor does.
int LadderStep(int a, int b, zn::RandomGenerator& pick) {
  if (a % 2 == 0 && b % 2 == 0) return pick.Range(0, 2) == 0 ? a : b;
  if (a % 2 == 0) return a;
  if (b % 2 == 0) return b;
  return 2 * std::min(a, b);
}

}  // namespace

// English wording for GateQuestion::words, whatever language the player has chosen.
std::string NumberInWords(int n) { return NumberInWords(n, "en"); }

std::string ShownQuestion(const GateQuestion& q) {
  // {2} is the sign: times or plus.
  return zn::TrFormat(zn::N_("What is {0} {2} {1}?"), {std::to_string(q.a), std::to_string(q.b), q.times ? "\u00d7" : "+"});
}

// The numbers and the sentence around them both follow the current language. Operands stay below
// 50, inside the range NumberInWords can spell in each language it knows.
std::string ShownWords(const GateQuestion& q) {
  const std::string& language = zn::Translations::Language();
  return zn::TrFormat(q.times ? zn::N_("{0} times {1}") : zn::N_("{0} plus {1}"),
                      {NumberInWords(q.a, language), NumberInWords(q.b, language)});
}

const char* GateGuardName(GateGuard what) {
  switch (what) {
    case GateGuard::Url: return "url";
    case GateGuard::Share: return "share";
    case GateGuard::Ad: return "ad";
  }
  // Reached only by a value outside the three enumerators.
  return "url";
}

// Returns the untranslated key; the overlay passes it through zn::Tr when drawing.
std::string ParentsGate::Reason(GateGuard what) {
  switch (what) {
    case GateGuard::Url: return zn::N_("Ask a grown-up: this opens the store");
    case GateGuard::Share: return zn::N_("Ask a grown-up: this shares a picture");
    case GateGuard::Ad: return zn::N_("Ask a grown-up: this opens an advert");
  }
  return {};
}

GateQuestion ParentsGate::Draw() {
  GateQuestion q;
  int a, b;
  bool times = q.times = zn::Random::Range(0, 2) == 0;
  if (times) {
    a = zn::Random::Range(3, 10);
    b = zn::Random::Range(3, 10);
    q.a = a, q.b = b;
    q.answer = a * b;
    q.text = "What is " + std::to_string(a) + " \u00d7 " + std::to_string(b) + "?";
    q.words = NumberInWords(a) + " times " + NumberInWords(b);
  } else {
    a = zn::Random::Range(11, 50);
    b = zn::Random::Range(11, 50);
    q.a = a, q.b = b;
    q.answer = a + b;
    q.text = "What is " + std::to_string(a) + " + " + std::to_string(b) + "?";
    q.words = NumberInWords(a) + " plus " + NumberInWords(b);
  }
  zn::RandomGenerator pick = zn::Random::Fork();
  q.choices = LadderAround(q.answer, times ? LadderStep(a, b, pick) : 10, pick);
  return q;
}

void ParentsGate::Guard(GateGuard what, std::function<void()> action) {
  Install();
  GateState& g = G();
  if (g.open) {
    zn::Log::Info(std::string("Parents' gate: already open; a second ") + GateGuardName(what) + " waits for nothing");
    return;
  }
  if (double left = SecondsLocked(); left > 0) {
    if (!g.waiting)
      zn::Log::Info(std::string("Parents' gate: ") + std::to_string(int(std::ceil(left))) +
                    " s to wait after a wrong answer; the " + GateGuardName(what) + " is not opened");
    ShowWaitCard();
    return;
  }
  // A wait that ended while the game was not looking is no longer kept.
  if (zn::SettingsStore::Process().HasKey(kLockKey)) StoreLock(g.wrong_in_a_row, 0);
  g.open = true;
  g.quiet_since = Now();
  g.guards = what;
  g.question = Draw();
  g.action = std::move(action);
  // Over everything, the simulated ads included; the back key closes it and the banner waits.
  g.cover = zn::Covers::Push("parents' gate", {.back = zn::CoverBack::Close,
                                               .close = [] { ParentsGate::Close(); },
                                               .hidesBanner = true,
                                               .system = true});
  zn::Log::Info(std::string("Parents' gate: holds back the ") + GateGuardName(what) + " (" + g.question.text + ")");
}

bool ParentsGate::IsOpen() { return G().open; }
// After closing, this and Question still report the last gate; before the first one they give the
// defaults.
GateGuard ParentsGate::Guards() { return G().guards; }
const GateQuestion& ParentsGate::Question() { return G().question; }
int ParentsGate::Passes() { return G().passes; }

void ParentsGate::Answer(int index) { Decide(index, /*hasty=*/G().open && !Quiet()); }
void ParentsGate::Answer(int index, bool hasty) { Decide(index, hasty); }

void ParentsGate::Decide(int index, bool hasty) {
  GateState& g = G();
  if (!g.open || index < 0 || index > 3) return;
  bool right = !hasty && g.question.choices[size_t(index)] == g.question.answer;
  std::function<void()> action = Shut();
  if (!right) {
    LockAfterWrongAnswer();
    zn::Log::Info(std::string("Parents' gate: ") + (hasty ? "answered without a second's quiet to read the question" : "wrong answer") +
                  "; nothing opened, the next gate waits " + std::to_string(int(SecondsLocked())) + " s");
    return;
  }
  UnlockAfterRightAnswer();
  ++g.passes;
  zn::Log::Info(std::string("Parents' gate: right answer; the ") + GateGuardName(g.guards) + " goes ahead");
  if (action) action();
}

void ParentsGate::Close() {
  if (!G().open) return;
  // The returned action is discarded here, which is how closing drops it.
  Shut();
  zn::Log::Info("Parents' gate: closed; nothing opened");
}

bool ParentsGate::AnswerCorrectly() {
  const GateState& g = G();
  if (!g.open) return false;
  auto at = std::find(g.question.choices.begin(), g.question.choices.end(), g.question.answer);
  Decide(int(at - g.question.choices.begin()), /*hasty=*/false);
  return true;
}

bool ParentsGate::AnswerWrongly() {
  const GateState& g = G();
  if (!g.open) return false;
  auto at = std::find_if(g.question.choices.begin(), g.question.choices.end(),
                         [&](int c) { return c != g.question.answer; });
  Decide(int(at - g.question.choices.begin()), /*hasty=*/false);
  return true;
}

std::vector<zn::Rect> ParentsGate::ButtonRects() {
  Layout l = LayoutFor(zn::Screen::width(), zn::Screen::height());
  return {std::begin(l.buttons), std::end(l.buttons)};
}

void ParentsGate::Install() {
  GateState& g = G();
  // Added after the ads' and the share sheet's overlays, so it draws and listens over them.
  zn::Overlays::Add(&g.overlay);
  // The overlay is added on each call, but the ad hook below is set only once.
  if (g.installed) return;
  g.installed = true;
  // Hands each ad click to Guard as its held action, so the advertiser's page opens only after a
  // right answer.
  zn::AdNetwork::SetClickThrough([](std::function<void()> click) { Guard(GateGuard::Ad, std::move(click)); });
}

double ParentsGate::LockedFor() { return SecondsLocked(); }
bool ParentsGate::IsWaiting() { return G().waiting; }

void ParentsGate::ResetForNewProcess() {
  Shut();
  EndWaitCard();
  GateState& g = G();
  g.passes = 0;
  g.wrong_in_a_row = 0;
  g.locked_until = 0;
  g.lock_loaded = false;  // read again from the settings the new process opens
}

}  // namespace game

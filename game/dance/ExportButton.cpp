#include "game/dance/ExportButton.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/capture.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "engine/ui/ui_tweens.h"
#include "game/dance/DanceExport.h"
#include "game/dance/IntializeSelectedParts.h"
#include "game/fitting/StageFit.h"
#include "game/share/ShareManager.h"
#include "game/shell/ParentsGate.h"

namespace game {

namespace {

constexpr zn::Color kRecording{1.0f, 0.30f, 0.35f, 1};
constexpr zn::Color kEncoding{1.0f, 0.80f, 0.20f, 1};
constexpr zn::Color kUnlit{1, 1, 1, 0.45f};

// The picture's pixels without the row padding.
std::vector<uint32_t> Pixels(SDL_Surface* s) {
  std::vector<uint32_t> out(size_t(s->w) * s->h);
  // Rows are copied one at a time because the surface's pitch may exceed the 4 bytes per pixel
  // that a row needs, 1440 bytes for 360 pixels.
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out[size_t(y) * s->w], static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch, size_t(s->w) * 4);
  return out;
}

// The first character with a running controller speaks for all of them, since they are given the
// same dance. Null when there is none, which callers must expect.
zn::Animator* Dancer(IntializeSelectedParts* assembly) {
  if (!assembly) return nullptr;
  for (const auto& c : assembly->psbObjects)
    if (c)
      if (auto* a = c->GetComponent<zn::Animator>(); a && a->controller()) return a;
  return nullptr;
}

}  // namespace

void ExportButton::Start() {
  // The click handlers hold a Ref and test it before use, so a click does not reach through a
  // plain pointer to a button that is gone.
  zn::Ref<ExportButton> self(this);
  if (auto* button = gameObject()->GetComponent<zn::Button>())
    button->onClick.AddListener([self] {
      if (self) self->Record();
    });
  if (shareButton) {
    shareButton->SetActive(false);
    if (auto* button = shareButton->GetComponent<zn::Button>())
      button->onClick.AddListener([self] {
        // The share sheet leaves the game: a grown-up says yes first.
        if (self) ParentsGate::Guard(GateGuard::Share, self.get(), &ExportButton::SharePicture);
      });
  }
  for (zn::GameObject* toast : {doneToast.get(), failedToast.get()})
    if (toast) toast->SetActive(false);
  // An encoding from an earlier visit of the dance is still shown to the end.
  watching_ = DanceExport::state() == DanceExport::State::Encoding;
  ShowRing();
}

void ExportButton::Record() {
  DanceExport::State s = DanceExport::state();
  if (s == DanceExport::State::Recording || s == DanceExport::State::Encoding) return;
  zn::Animator* dancer = Dancer(assembly.get());
  // One loop of the moves, so the picture repeats without a jump.
  float loop = dancer ? dancer->controller()->length() : 2.f;
  // A loop of 2.5 s gives 37.5, rounded to 38 frames; the 2 s fallback gives 30. At least one
  // frame is asked for, however short the loop.
  int frames = std::max(1, int(std::lround(loop * DanceExport::kFps)));
  if (!DanceExport::BeginRecording(frames)) return;
  recording_ = true;
  watching_ = false;
  // Unscaled time keeps the recording's pace independent of the game's time scale.
  start_ = zn::Time::unscaledTime;
  first_ = 0;
  // Infinity lets the first captured frame with a finite position become the opening one, until an
  // earlier position is found.
  first_phase_ = INFINITY;
  for (zn::GameObject* toast : {doneToast.get(), failedToast.get()})
    if (toast) toast->SetActive(false);
  if (shareButton) shareButton->SetActive(false);
}

void ExportButton::Update() {
  DanceExport::State s = DanceExport::state();
  if (recording_ && s == DanceExport::State::Recording) {
    // Frame k is due k/15 s after the start; a frame the machine was too slow for repeats the one
    // before, so the picture keeps the dance's pace.
    int due = int(std::floor((zn::Time::unscaledTime - start_) * DanceExport::kFps + 1e-6)) + 1;
    // Frame 0 is due at once, hence the + 1: after 0.21 s, 3.15 rounds down to 3 and four frames
    // are due. The tiny addition keeps a frame due exactly now from being missed through rounding.
    // A long stall cannot ask for more frames than the recording wants.
    due = std::min(due, DanceExport::framesWanted());
    // At most one frame is drawn per Update, and it comes before the repeats so that they have a
    // picture to copy. With two frames recorded and four due, one is drawn and one repeated.
    if (DanceExport::framesRecorded() < due) Capture();
    // The state is read again on each turn because a failed capture ends the recording; without
    // this test the loop could wait for a count that no longer grows.
    while (DanceExport::state() == DanceExport::State::Recording && DanceExport::framesRecorded() < due)
      DanceExport::RepeatFrame();
    if (DanceExport::state() == DanceExport::State::Recording &&
        DanceExport::framesRecorded() >= DanceExport::framesWanted()) {
      DanceExport::FinishRecording(first_);
      zn::FrameCapture::ReleaseOffscreen();
      recording_ = false;
      watching_ = true;
    }
    s = DanceExport::state();
  }
  if (recording_ && s != DanceExport::State::Recording) recording_ = false;  // failed while recording
  // Clearing watching_ makes the outcome announced once, although the state stays Done or Failed
  // in later Updates.
  if (watching_ && (s == DanceExport::State::Done || s == DanceExport::State::Failed)) {
    watching_ = false;
    bool done = s == DanceExport::State::Done;
    Announce(done ? doneToast.get() : failedToast.get());
    if (done && shareButton) shareButton->SetActive(true);
  }
  ShowRing();
}

void ExportButton::Capture() {
  SDL_Surface* frame = nullptr;
  {
    // The film has no controls to keep clear of: the stage stands at its own place in it.
    StageFit::DesignPlace unfitted(stage.get());
    frame = zn::FrameCapture::RenderAt(DanceExport::kWidth, DanceExport::kHeight, /*interface=*/false,
                                       /*supersample=*/2);
  }
  if (!frame) {
    DanceExport::AddFrame({});  // fails the recording with its reason
    return;
  }
  // The picture opens on the frame nearest the start of the moves (the music's first beat).
  if (zn::Animator* dancer = Dancer(assembly.get())) {
    float phase = dancer->PlayPosition();
    if (phase < first_phase_) {
      first_phase_ = phase;
      first_ = DanceExport::framesRecorded();
    }
  }
  DanceExport::AddFrame(Pixels(frame));
  SDL_FreeSurface(frame);
}

void ExportButton::ShowRing() {
  DanceExport::State s = DanceExport::state();
  bool busy = (recording_ && s == DanceExport::State::Recording) || (watching_ && s == DanceExport::State::Encoding);
  if (ring) ring->SetActive(busy);
  if (!busy) return;
  const zn::Color lit = s == DanceExport::State::Recording ? kRecording : kEncoding;
  const int n = int(ringDots.size());
  // Rounded to the nearest dot: with 12 dots, progress 0.45 gives 5.4 and lights 5, while 0.46
  // gives 5.52 and lights 6.
  const int on = int(std::floor(DanceExport::progress() * float(n) + 0.5f));
  for (int i = 0; i < n; ++i)
    if (zn::Image* dot = ringDots[size_t(i)].get()) dot->color = i < on ? lit : kUnlit;
}

void ExportButton::Announce(zn::GameObject* toast) {
  if (!toast) return;
  zn::PopNotice(*toast, 2.2f, toast_timer_);
}

void ExportButton::SharePicture() {
  // Checked when the gate has been passed, not when the button was pressed: a new recording may
  // have replaced the finished picture's state meanwhile.
  if (DanceExport::state() != DanceExport::State::Done || DanceExport::file().empty()) return;
  ShareManager::Instance().ShareFile(DanceExport::file());
}

void ExportButton::OnDestroy() {
  // Only an unfinished recording is given up here. Once FinishRecording has run, recording_ is
  // false and the encoding goes on without this button.
  if (!recording_) return;
  DanceExport::Abandon();
  zn::FrameCapture::ReleaseOffscreen();
}

}  // namespace game

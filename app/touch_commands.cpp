/*
 * Turns script lines into finger events on the UI event system. The finger command sends one event
 * and runs a frame; pinch and twist share TwoFingers, which moves a mirrored pair about a target,
 * and each supplies the function that places the pair. Events all pass through PushFinger, which
 * also records the position for a later lift. The checks settle words and ranges, and the run
 * functions rely on that.
 */
#include "app/touch_commands.h"

#include <array>
#include <cmath>
#include <numbers>

#include "app/scenario.h"
#include "app/targets.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace app {
namespace {

constexpr long kGestureFrames = 10, kMostGestureFrames = 100000;
// Each finger of a pinch or a twist starts this far from the target's centre (canvas units).
constexpr float kGestureReach = 120;
// A smallest factor above zero keeps the two fingers apart: at 0.05 each is still 6 canvas units
// from the centre.
constexpr float kSmallestFactor = 0.05f, kLargestFactor = 20, kMostDegrees = 3600;

// Where each finger was last put (screen pixels), so that `finger up N` lifts it there.
std::array<zn::Vec2, zn::kMostFingers>& LastAt() {
  static std::array<zn::Vec2, zn::kMostFingers> at{};
  return at;
}

// For words a check has already accepted; one that does not parse would give 0.
float Number(const std::string& word) {
  float v = 0;
  ParseCanvasUnits(word, &v);
  return v;
}

bool ParseFinger(const std::string& word, long* out) { return ParseWholeNumber(word, 0, zn::kMostFingers - 1, out); }

void PushFinger(zn::PointerKind kind, int finger, zn::Vec2 screen) {
  LastAt()[size_t(finger)] = screen;
  zn::EventSystem::Push(kind, screen, finger);
}

std::string CheckFinger(const ScriptLine& l) {
  const std::string usage = "usage: finger down N X Y | finger move N X Y | finger up N (N from 0 to 9, canvas units)";
  long n;
  float f;
  if (l.words.size() < 3 || !ParseFinger(l.words[2], &n)) return usage;
  const std::string& what = l.words[1];
  if (what == "up") return l.words.size() == 3 ? "" : usage;
  if (what != "down" && what != "move") return usage;
  // f is only scratch: the check asks whether the words parse, and RunFinger reads them again.
  if (l.words.size() != 5 || !ParseCanvasUnits(l.words[3], &f) || !ParseCanvasUnits(l.words[4], &f)) return usage;
  return {};
}

// One finger's event, then a frame.
std::string RunFinger(ScenarioRunner& r, const ScriptLine& l) {
  long n = 0;
  ParseFinger(l.words[2], &n);
  const int finger = int(n);
  const std::string& what = l.words[1];
  if (what == "up") {
    PushFinger(zn::PointerKind::Up, finger, LastAt()[size_t(finger)]);
  } else {
    zn::Vec2 at = zn::CanvasToScreen({Number(l.words[3]), Number(l.words[4])});
    PushFinger(what == "down" ? zn::PointerKind::Down : zn::PointerKind::Move, finger, at);
  }
  r.Frames(1);
  return {};
}

// TARGET AMOUNT [FRAMES], the amount within [lo, hi].
bool CheckGestureWords(const ScriptLine& l, float lo, float hi) {
  float v;
  long n;
  if (l.words.size() != 3 && l.words.size() != 4) return false;
  if (!ParseCanvasUnits(l.words[2], &v) || v < lo || v > hi) return false;
  return l.words.size() == 3 || ParseWholeNumber(l.words[3], 1, kMostGestureFrames, &n);
}

// Fingers 0 and 1 come down either side of the target's centre, move over `frames` frames to
// where `at(t)` puts finger 1 (t from 0 to 1; finger 0 mirrors it about the centre), and lift.
template <class At>
std::string TwoFingers(ScenarioRunner& r, const ScriptLine& l, At at) {
  zn::GameObject* go = FirstActiveTarget(l.words[1]);
  if (!go) return "no active object matches '" + l.words[1] + "'";
  long frames = kGestureFrames;
  if (l.words.size() == 4) ParseWholeNumber(l.words[3], 1, kMostGestureFrames, &frames);
  // Taken once, before the first event: if the object moves during the gesture, the fingers do not
  // follow it.
  const zn::Vec2 centre = PressPoint(go);
  const float reach = kGestureReach * zn::Canvas::ScaleFactor();
  // at(t) gives the arm in units of the reach. With a scale factor of 2 the reach is 240 pixels,
  // so an arm of (1, 0) puts finger 1 240 pixels right of the centre and finger 0 as far left.
  auto place = [&](zn::PointerKind kind, float t) {
    zn::Vec2 arm = at(t) * reach;
    PushFinger(kind, 0, centre - arm);
    PushFinger(kind, 1, centre + arm);
  };
  place(zn::PointerKind::Down, 0);
  r.Frames(1);
  // Starts at 1 since t = 0 was the press, and ends with t at exactly 1, where the fingers then
  // lift. With the press and the lift, 10 frames of movement take 12.
  for (long i = 1; i <= frames; ++i) {
    place(zn::PointerKind::Move, float(i) / float(frames));
    r.Frames(1);
  }
  place(zn::PointerKind::Up, 1);
  r.Frames(1);
  return {};
}

}  // namespace

void InstallTouchCommands() {
  auto add = [](const std::string& name, ScenarioCommand c) { ScenarioRunner::AddCommand(name, std::move(c)); };
  add("finger", {"finger down|move N X Y, finger up N", CheckFinger, RunFinger});
  add("pinch", {"pinch TARGET FACTOR [FRAMES]",
                [](const ScriptLine& l) {
                  return CheckGestureWords(l, kSmallestFactor, kLargestFactor)
                             ? std::string()
                             : std::string("usage: pinch TARGET FACTOR [FRAMES] (FACTOR from 0.05 to 20, FRAMES from 1 to 100000)");
                },
                [](ScenarioRunner& r, const ScriptLine& l) {
                  const float factor = Number(l.words[2]);
                  // The arm changes evenly from 1 to the factor: for 2 it is 1.5 halfway, or 180
                  // canvas units, and 240 units at the end.
                  return TwoFingers(r, l, [factor](float t) { return zn::Vec2{1 + (factor - 1) * t, 0}; });
                }});
  add("twist", {"twist TARGET DEGREES [FRAMES]",
                [](const ScriptLine& l) {
                  return CheckGestureWords(l, -kMostDegrees, kMostDegrees)
                             ? std::string()
                             : std::string("usage: twist TARGET DEGREES [FRAMES] (anticlockwise, -3600 to 3600; FRAMES from 1 to 100000)");
                },
                [](ScenarioRunner& r, const ScriptLine& l) {
                  // The angle is not wrapped, so 720 makes two full turns; over the default 10
                  // frames that is 72 degrees a frame.
                  const float radians = Number(l.words[2]) * std::numbers::pi_v<float> / 180;
                  // Screen pixels have y up, so a positive angle turns anticlockwise.
                  return TwoFingers(r, l, [radians](float t) {
                    return zn::Vec2{std::cos(radians * t), std::sin(radians * t)};
                  });
                }});
}

}  // namespace app

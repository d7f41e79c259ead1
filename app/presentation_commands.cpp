/*
 * Lets a scenario tap, drag and photograph the screen as a player would.
 * InstallPresentationCommands puts each command into the scenario runner's table as a usage text,
 * a check made while the script is parsed and a run function called later. Run functions turn a
 * target or a canvas point into screen pixels, push pointer events and step frames between them so
 * that the game handles each event in turn. An empty string means success, and other text is the
 * failure reported for that line.
 */
#include "app/presentation_commands.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/scenario.h"
#include "app/state_dump.h"
#include "app/targets.h"
#include "app/text_check.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace app {
namespace {

// The frames a drag takes: 10 unless the line says (from 1 to 100000).
constexpr long kDragFrames = 10, kMostDragFrames = 100000;
bool ParseDragFrames(const std::string& word, long* out) { return ParseWholeNumber(word, 1, kMostDragFrames, out); }

// Called once FirstActiveTarget has found nothing, so whatever still matches the spec must be
// inactive. The two messages tell a misspelt target from one that is merely hidden.
std::string NoTarget(const std::string& spec) {
  auto all = MatchTargets(spec);
  if (all.empty()) return "no object matches '" + spec + "'";
  return "'" + spec + "' matches " + std::to_string(all.size()) + " object(s), none of them active";
}

// A frame runs after each event, so the press and the release reach the game in separate frames
// and a tap takes two frames in all.
void Tap(ScenarioRunner& r, zn::Vec2 p) {
  zn::EventSystem::Push(zn::PointerKind::Down, p);
  r.Frames(1);
  zn::EventSystem::Push(zn::PointerKind::Up, p);
  r.Frames(1);
}

std::string CheckTap(const ScriptLine& l) { return l.words.size() == 2 ? "" : "usage: tap TARGET"; }

std::string CheckTapAt(const ScriptLine& l) {
  float x, y;
  if (l.words.size() != 3 || !ParseCanvasUnits(l.words[1], &x) || !ParseCanvasUnits(l.words[2], &y))
    return "usage: tapat X Y (canvas units)";
  return {};
}

// Press at `start`, move by `delta` over n frames, release at `end` (screen pixels; `end` is
// start + delta, given as the caller measured it).
void Drag(ScenarioRunner& r, zn::Vec2 start, zn::Vec2 delta, zn::Vec2 end, long n) {
  zn::EventSystem::Push(zn::PointerKind::Down, start);
  r.Frames(1);
  // Counting from 1 to n makes the last move land on start + delta: with n = 10 the steps are 0.1,
  // 0.2, up to 1.0. The parsed range starts at 1, so the division never meets a zero.
  for (long i = 1; i <= n; ++i) {
    zn::EventSystem::Push(zn::PointerKind::Move, start + delta * (float(i) / float(n)));
    r.Frames(1);
  }
  zn::EventSystem::Push(zn::PointerKind::Up, end);
  r.Frames(1);
}

// Checks `points` canvas numbers from the second word on, then an optional frame count.
bool CheckDragWords(const ScriptLine& l, size_t first, size_t points) {
  float f;
  long n;
  // For drag, first and points are both 2, so four words are accepted, or five with a frame count.
  if (l.words.size() < first + points || l.words.size() > first + points + 1) return false;
  for (size_t i = first; i < first + points; ++i)
    if (!ParseCanvasUnits(l.words[i], &f)) return false;
  return l.words.size() == first + points || ParseDragFrames(l.words.back(), &n);
}

long DragFrames(const ScriptLine& l, size_t count_at) {
  long n = kDragFrames;
  if (l.words.size() > count_at) ParseDragFrames(l.words[count_at], &n);
  return n;
}

// The line's check has already accepted the word, so the 0 is only a fallback and the parse result
// can be ignored.
float Number(const std::string& word) {
  float v = 0;
  ParseCanvasUnits(word, &v);
  return v;
}

std::string CheckDrag(const ScriptLine& l) {
  return CheckDragWords(l, 2, 2) ? "" : "usage: drag TARGET DX DY [N] (canvas units, N frames from 1 to 100000)";
}

// The drag starts on the target; DX DY are canvas units with y growing downwards.
std::string RunDrag(ScenarioRunner& r, const ScriptLine& l) {
  zn::GameObject* go = FirstActiveTarget(l.words[1]);
  if (!go) return NoTarget(l.words[1]);
  zn::Vec2 start = PressPoint(go);
  float s = zn::Canvas::ScaleFactor();
  // Canvas y grows downwards here and screen y upwards, hence the minus: at a scale of 2, DX 10
  // and DY 5 become (20, -10) pixels.
  zn::Vec2 delta{Number(l.words[2]) * s, -Number(l.words[3]) * s};
  Drag(r, start, delta, start + delta, DragFrames(l, 4));
  return {};
}

std::string CheckDragAt(const ScriptLine& l) {
  return CheckDragWords(l, 1, 4) ? "" : "usage: dragat X Y DX DY [N] (canvas units, N frames from 1 to 100000)";
}

// From a canvas point (the monkey writes these).
std::string RunDragAt(ScenarioRunner& r, const ScriptLine& l) {
  float x = Number(l.words[1]), y = Number(l.words[2]);
  // Both ends go through the same conversion and the delta is their difference, so no scale or
  // sign is applied by hand.
  zn::Vec2 start = zn::CanvasToScreen({x, y}), end = zn::CanvasToScreen({x + Number(l.words[3]), y + Number(l.words[4])});
  Drag(r, start, end - start, end, DragFrames(l, 5));
  return {};
}

std::string RunShot(ScenarioRunner& r, const ScriptLine& l) {
  std::string path = r.OutPath(l.words[1]);
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent to create. An error here is not reported by itself, since the
  // save below then fails and names the path.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!zn::FrameCapture::SaveSnapshot(path)) return "cannot write the screenshot '" + path + "'";
  return {};
}

}  // namespace

// Must run before a script using these commands is parsed, because the parser rejects names it
// doesn't find in the table.
void InstallPresentationCommands() {
  auto add = [](const std::string& name, ScenarioCommand c) { ScenarioRunner::AddCommand(name, std::move(c)); };
  add("tap", {"tap TARGET", CheckTap, [](ScenarioRunner& r, const ScriptLine& l) {
                zn::GameObject* go = FirstActiveTarget(l.words[1]);
                if (!go) return NoTarget(l.words[1]);
                Tap(r, PressPoint(go));
                return std::string();
              }});
  add("tapat", {"tapat X Y", CheckTapAt, [](ScenarioRunner& r, const ScriptLine& l) {
                  Tap(r, zn::CanvasToScreen({Number(l.words[1]), Number(l.words[2])}));
                  return std::string();
                }});
  add("drag", {"drag TARGET DX DY [N]", CheckDrag, RunDrag});
  add("dragat", {"dragat X Y DX DY [N]", CheckDragAt, RunDragAt});
  StateDump::AddSection("texts", [] { return CheckTexts(); });
  add("shot", {"shot FILE", [](const ScriptLine& l) { return l.words.size() == 2 ? std::string() : std::string("usage: shot FILE"); },
               RunShot});
}

}  // namespace app

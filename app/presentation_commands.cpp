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

bool ParseFloat(const std::string& s, float* out) {
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  if (s.empty() || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e6f) return false;
  *out = v;
  return true;
}

bool ParseCount(const std::string& s, long* out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || v < 1 || v > 100000) return false;
  *out = v;
  return true;
}

std::string NoTarget(const std::string& spec) {
  auto all = MatchTargets(spec);
  if (all.empty()) return "no object matches '" + spec + "'";
  return "'" + spec + "' matches " + std::to_string(all.size()) + " object(s), none of them active";
}

void Tap(ScenarioRunner& r, zn::Vec2 p) {
  zn::EventSystem::Push(zn::PointerKind::Down, p);
  r.Frames(1);
  zn::EventSystem::Push(zn::PointerKind::Up, p);
  r.Frames(1);
}

std::string CheckTap(const ScriptLine& l) { return l.words.size() == 2 ? "" : "usage: tap TARGET"; }

std::string CheckTapAt(const ScriptLine& l) {
  float x, y;
  if (l.words.size() != 3 || !ParseFloat(l.words[1], &x) || !ParseFloat(l.words[2], &y)) return "usage: tapat X Y (canvas units)";
  return {};
}

std::string CheckDrag(const ScriptLine& l) {
  float dx, dy;
  long n;
  if (l.words.size() < 4 || l.words.size() > 5 || !ParseFloat(l.words[2], &dx) || !ParseFloat(l.words[3], &dy) ||
      (l.words.size() == 5 && !ParseCount(l.words[4], &n)))
    return "usage: drag TARGET DX DY [N] (canvas units, N frames from 1 to 100000)";
  return {};
}

std::string RunDrag(ScenarioRunner& r, const ScriptLine& l) {
  zn::GameObject* go = FirstActiveTarget(l.words[1]);
  if (!go) return NoTarget(l.words[1]);
  float dx = 0, dy = 0;
  long n = 10;
  ParseFloat(l.words[2], &dx);
  ParseFloat(l.words[3], &dy);
  if (l.words.size() == 5) ParseCount(l.words[4], &n);
  zn::Vec2 start = PressPoint(go);
  float s = zn::Canvas::ScaleFactor();
  zn::Vec2 delta{dx * s, -dy * s};  // canvas y grows downwards
  zn::EventSystem::Push(zn::PointerKind::Down, start);
  r.Frames(1);
  for (long i = 1; i <= n; ++i) {
    zn::EventSystem::Push(zn::PointerKind::Move, start + delta * (float(i) / float(n)));
    r.Frames(1);
  }
  zn::EventSystem::Push(zn::PointerKind::Up, start + delta);
  r.Frames(1);
  return {};
}

std::string RunShot(ScenarioRunner& r, const ScriptLine& l) {
  std::string path = r.OutPath(l.words[1]);
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!zn::FrameCapture::SaveSnapshot(path)) return "cannot write the screenshot '" + path + "'";
  return {};
}

}  // namespace

void InstallPresentationCommands() {
  auto add = [](const std::string& name, ScenarioCommand c) { ScenarioRunner::AddCommand(name, std::move(c)); };
  add("tap", {"tap TARGET", CheckTap, [](ScenarioRunner& r, const ScriptLine& l) {
                zn::GameObject* go = FirstActiveTarget(l.words[1]);
                if (!go) return NoTarget(l.words[1]);
                Tap(r, PressPoint(go));
                return std::string();
              }});
  add("tapat", {"tapat X Y", CheckTapAt, [](ScenarioRunner& r, const ScriptLine& l) {
                  float x = 0, y = 0;
                  ParseFloat(l.words[1], &x);
                  ParseFloat(l.words[2], &y);
                  Tap(r, zn::CanvasToScreen({x, y}));
                  return std::string();
                }});
  add("drag", {"drag TARGET DX DY [N]", CheckDrag, RunDrag});
  StateDump::AddSection("texts", [] { return CheckTexts(); });
  add("shot", {"shot FILE", [](const ScriptLine& l) { return l.words.size() == 2 ? std::string() : std::string("usage: shot FILE"); },
               RunShot});
}

}  // namespace app

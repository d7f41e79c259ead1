#include "app/gate_commands.h"

#include <cmath>
#include <string>

#include "app/scenario.h"
#include "app/state_dump.h"
#include "engine/services/screen.h"
#include "engine/ui/event_system.h"
#include "game/shell/ParentsGate.h"

namespace app {
namespace {

using game::ParentsGate;

const char* kUsage = "usage: gate pass | gate fail | gate answer K (0 to 3)";

nlohmann::json GateJson() {
  bool open = ParentsGate::IsOpen();
  const game::GateQuestion& q = ParentsGate::Question();
  nlohmann::json j;
  j["open"] = open;
  j["guards"] = open ? game::GateGuardName(ParentsGate::Guards()) : "";
  j["question"] = open ? q.text : "";
  j["answers"] = open ? nlohmann::json(q.choices) : nlohmann::json::array();
  j["passes"] = ParentsGate::Passes();
  j["lockedFor"] = int(std::ceil(ParentsGate::LockedFor()));  // whole seconds, rounded up
  j["waiting"] = ParentsGate::IsWaiting();
  return j;
}

std::string Check(const ScriptLine& l) {
  if (l.words.size() == 2 && (l.words[1] == "pass" || l.words[1] == "fail")) return {};
  if (l.words.size() == 3 && l.words[1] == "answer" && l.words[2].size() == 1 && l.words[2][0] >= '0' &&
      l.words[2][0] <= '3')
    return {};
  return kUsage;
}

// A finger's press and release on the K-th answer; with no question showing (a wait card, or
// nothing) the finger lands on nothing and the script goes on, as a child's would.
std::string RunAnswer(ScenarioRunner& r, int k) {
  if (!ParentsGate::IsOpen()) {
    r.Frames(2);
    return {};
  }
  zn::Rect b = ParentsGate::ButtonRects()[size_t(k)];  // top-left origin; pointers count y up
  zn::Vec2 centre{b.x + b.width / 2, float(zn::Screen::height()) - (b.y + b.height / 2)};
  zn::EventSystem::Push(zn::PointerKind::Down, centre);
  r.Frames(1);
  zn::EventSystem::Push(zn::PointerKind::Up, centre);
  r.Frames(1);
  return {};
}

std::string Run(ScenarioRunner& r, const ScriptLine& l) {
  if (l.words[1] == "answer") return RunAnswer(r, l.words[2][0] - '0');
  bool answered = l.words[1] == "pass" ? ParentsGate::AnswerCorrectly() : ParentsGate::AnswerWrongly();
  if (!answered) return "gate " + l.words[1] + ": no parents' gate is open";
  // What the answer lets through happens in this frame, as after a tap.
  r.Frames(1);
  return {};
}

}  // namespace

void InstallGateCommands() {
  ScenarioRunner::AddCommand("gate", {kUsage, Check, Run});
  StateDump::AddSection("gate", GateJson);
}

}  // namespace app

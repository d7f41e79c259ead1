/*
 * Lets scripts answer the parents' gate and puts its question into the state dump. Check admits
 * just `pass` and `fail`, so Run takes whatever is not `pass` as `fail`.
 */
#include "app/gate_commands.h"

#include <string>

#include "app/scenario.h"
#include "app/state_dump.h"
#include "game/shell/ParentsGate.h"

namespace app {
namespace {

using game::ParentsGate;

const char* kUsage = "usage: gate pass | gate fail";

nlohmann::json GateJson() {
  // While the gate is closed the guard, question and answers are reported empty, so nothing from
  // an earlier question shows. `passes` is a running count and is reported either way.
  bool open = ParentsGate::IsOpen();
  const game::GateQuestion& q = ParentsGate::Question();
  nlohmann::json j;
  j["open"] = open;
  j["guards"] = open ? game::GateGuardName(ParentsGate::Guards()) : "";
  j["question"] = open ? q.text : "";
  j["answers"] = open ? nlohmann::json(q.choices) : nlohmann::json::array();
  j["passes"] = ParentsGate::Passes();
  return j;
}

std::string Check(const ScriptLine& l) {
  if (l.words.size() == 2 && (l.words[1] == "pass" || l.words[1] == "fail")) return {};
  return kUsage;
}

std::string Run(ScenarioRunner& r, const ScriptLine& l) {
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

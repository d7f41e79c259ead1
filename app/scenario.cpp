/*
 * Turns the text of a scenario into checked lines and plays them against the game. Parse splits
 * each line into words, finds its command in a process-wide table and runs that command's check;
 * RunLines then calls the run half of the same entry, which may step the game through Frames. The
 * tables of commands and named waits are shared by all runners, so they must be filled before a
 * script is parsed. A check or a run reports trouble as a message and success as an empty string,
 * and the first message ends the script.
 */
#include "app/scenario.h"

#include <cmath>
#include <iostream>
#include <map>
#include <sstream>

#include "app/state_dump.h"
#include "app/targets.h"
#include "app/ui_layout.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/application.h"
#include "engine/services/input.h"
#include "engine/services/network.h"
#include "engine/services/safe_file.h"
#include "engine/services/screen.h"

namespace app {
namespace {

std::map<std::string, ScenarioCommand>& Commands() {
  static std::map<std::string, ScenarioCommand> commands;
  return commands;
}

std::map<std::string, ScenarioRunner::WaitUntil>& Waits() {
  static std::map<std::string, ScenarioRunner::WaitUntil> waits;
  return waits;
}

// Built when a check fails rather than stored, so it lists the waits registered by then, in name
// order.
std::string WaitUsage() {
  std::string usage = "usage: wait S (seconds, 0 to 3600)";
  for (const auto& [name, until] : Waits()) usage += " | wait " + name;
  return usage;
}

std::string ArgCount(const ScriptLine& l, size_t min, size_t max, const std::string& usage) {
  // The command itself is words[0]. Parse drops empty lines, so the subtraction cannot wrap below
  // zero.
  size_t n = l.words.size() - 1;
  if (n < min || n > max) return "usage: " + usage;
  return {};
}

bool Compare(const nlohmann::json& actual, const std::string& op, const nlohmann::json& expected) {
  if (actual.is_number() && expected.is_number()) {
    double a = actual.get<double>(), e = expected.get<double>();
    // The tolerance grows with the expected value: 0.0001 up to 1, then a ten-thousandth of it.
    // For an expected 2000 it is 0.2, so 1999.9 passes == and <=, yet fails <, because the strict
    // comparisons leave out whatever counts as equal.
    double tol = 1e-4 * std::max(1.0, std::fabs(e));
    bool eq = std::fabs(a - e) <= tol;
    if (op == "==") return eq;
    if (op == "!=") return !eq;
    if (op == "<") return a < e && !eq;
    if (op == "<=") return a < e || eq;
    if (op == ">") return a > e && !eq;
    if (op == ">=") return a > e || eq;
    return false;
  }
  // From here at least one side is not a number. A text against a number is simply unequal: it
  // passes != and fails the four ordering operators.
  if (op == "==") return actual == expected;
  if (op == "!=") return actual != expected;
  if (actual.is_string() && expected.is_string()) {
    const auto& a = actual.get_ref<const std::string&>();
    const auto& e = expected.get_ref<const std::string&>();
    if (op == "<") return a < e;
    if (op == "<=") return a <= e;
    if (op == ">") return a > e;
    if (op == ">=") return a >= e;
  }
  return false;
}

bool IsOp(const std::string& s) { return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">="; }

std::string CheckExpect(const ScriptLine& l) {
  const std::string usage = "expect PATH OP VALUE | expect active TARGET | expect inactive TARGET | expect layout";
  if (l.words.size() == 3 && (l.words[1] == "active" || l.words[1] == "inactive")) return {};
  if (l.words.size() == 2 && l.words[1] == "layout") return {};
  if (l.words.size() != 4) return "usage: " + usage;
  if (!IsOp(l.words[2])) return "unknown comparison '" + l.words[2] + "' (use == != < <= > >=)";
  // SplitWords keeps the quotes, so "Menu" arrives as a valid JSON text while a bare Menu is
  // refused here. With exceptions off, a bad value comes back discarded instead of throwing.
  if (nlohmann::json::parse(l.words[3], nullptr, false).is_discarded())
    return "cannot read the value " + l.words[3] + " (texts are written in double quotes)";
  return {};
}

// CheckExpect has fixed the shapes, so the word count alone tells them apart: two words for the
// layout, three for active or inactive, four for a comparison with the state.
std::string RunExpect(ScenarioRunner&, const ScriptLine& l) {
  if (l.words.size() == 2) {
    // The screen as it is now keeps the layout rules (app/ui_layout.h).
    std::vector<std::string> faults = LayoutFaults();
    if (faults.empty()) return {};
    std::string why = "the layout breaks " + std::to_string(faults.size()) + " rule(s):";
    for (const std::string& f : faults) why += "\n  " + f;
    return why;
  }
  if (l.words.size() == 3) {
    bool want_active = l.words[1] == "active";
    auto matches = MatchTargets(l.words[2]);
    // Active needs just one active object among the matches. Inactive needs at least one match and
    // no active one, so a misspelt target fails instead of passing by accident.
    bool any_active = false;
    for (auto* go : matches) any_active |= go->activeInHierarchy();
    if (want_active && !any_active) return "expected an active '" + l.words[2] + "', found none";
    if (!want_active) {
      if (matches.empty()) return "expected '" + l.words[2] + "' to exist and be inactive; nothing matches";
      if (any_active) return "expected '" + l.words[2] + "' to be inactive, but it is active";
    }
    return {};
  }
  // Collected afresh for this line. The looked-up value points into this object, so it must stay
  // alive until the message is built.
  nlohmann::json state = StateDump::Collect(StateDump::NeedsLayout(l.words[1]));
  const nlohmann::json* actual = StateDump::Lookup(state, l.words[1]);
  nlohmann::json expected = nlohmann::json::parse(l.words[3]);
  if (!actual) return "no state value at '" + l.words[1] + "'";
  if (!Compare(*actual, l.words[2], expected))
    return "expected " + l.words[1] + " " + l.words[2] + " " + expected.dump() + ", but it is " +
           actual->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return {};
}

}  // namespace

// Only digits are taken, so a sign, a space or a decimal point fails. Ten characters at most,
// leading zeros included, hold the running value to 9999999999, within a 64-bit long, before the
// range is tested. On failure out is left as it was.
bool ParseWholeNumber(const std::string& word, long min, long max, long* out) {
  if (word.empty() || word.size() > 10) return false;
  long v = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < min || v > max) return false;
  *out = v;
  return true;
}

// For 1280x720 the split falls at index 4; 1280x720x2 fails on its second half. Neither w nor h is
// written unless both halves pass.
bool ParseScreenSize(const std::string& word, int* w, int* h) {
  const size_t x = word.find('x');
  long a, b;
  if (x == std::string::npos || !ParseWholeNumber(word.substr(0, x), 64, 16384, &a) ||
      !ParseWholeNumber(word.substr(x + 1), 64, 16384, &b))
    return false;
  *w = int(a), *h = int(b);
  return true;
}

bool ParseSafeArea(const std::string& word, zn::ScreenInsets* insets) {
  long v[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    size_t comma = word.find(',', start);
    // The first three numbers must end at a comma and the fourth must not, so both too few and too
    // many fail. In 10,0,20,0 the parts start at 0, 3, 5 and 8.
    if ((i < 3) == (comma == std::string::npos)) return false;
    std::string part = word.substr(start, i < 3 ? comma - start : std::string::npos);
    if (!ParseWholeNumber(part, 0, 16384, &v[i])) return false;
    start = comma + 1;
  }
  *insets = {int(v[0]), int(v[1]), int(v[2]), int(v[3])};
  return true;
}

bool ParseSeconds(const std::string& word, double* out) {
  char* end = nullptr;
  double v = std::strtod(word.c_str(), &end);
  // strtod stops at the first character it cannot use, so anything but the terminator there means
  // trailing text, as in 5s. An empty word also ends at the terminator and needs its own test. NaN
  // would slip past both range comparisons, hence isfinite.
  if (word.empty() || *end != '\0' || !std::isfinite(v) || v < 0 || v > 3600) return false;
  *out = v;
  return true;
}

bool ParseCanvasUnits(const std::string& word, float* out) {
  char* end = nullptr;
  float v = std::strtof(word.c_str(), &end);
  if (word.empty() || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e6f) return false;
  *out = v;
  return true;
}

std::optional<std::vector<std::string>> SplitWords(const std::string& line, std::string* error) {
  std::vector<std::string> words;
  std::string word;
  bool in_quotes = false, have = false;
  // Inside quotes, blanks and # are ordinary text, and there is no escape character, so the next
  // quote closes. A closing quote does not end the word: only a blank, a # or the end of the line
  // does.
  for (char ch : line) {
    if (in_quotes) {
      word += ch;
      if (ch == '"') in_quotes = false;
      continue;
    }
    // A # ends the line even in the middle of a word: tap a#b gives tap and a. The word begun
    // before it is added after the loop.
    if (ch == '#') break;
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      if (have) words.push_back(word);
      word.clear();
      have = false;
      continue;
    }
    if (ch == '"') in_quotes = true;
    word += ch;
    have = true;
  }
  if (in_quotes) {
    if (error) *error = "unterminated quote";
    return std::nullopt;
  }
  if (have) words.push_back(word);
  return words;
}

void ScenarioRunner::AddCommand(const std::string& name, ScenarioCommand command) {
  Commands()[name] = std::move(command);
}

void ScenarioRunner::AddWait(const std::string& name, WaitUntil until) { Waits()[name] = std::move(until); }

const ScenarioCommand* ScenarioRunner::FindCommand(const std::string& name) {
  auto it = Commands().find(name);
  return it == Commands().end() ? nullptr : &it->second;
}

// Stops at the first bad line. The good lines before it are already in the result, so callers must
// look at error before using lines.
ScenarioRunner::Parsed ScenarioRunner::Parse(const std::string& file_name, const std::string& text) {
  Parsed out;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    // Counted before blank and comment lines are skipped, so messages give the line's real place
    // in the file.
    ++number;
    std::string error;
    auto words = SplitWords(raw, &error);
    ScriptLine line{file_name, number, {}};
    if (!words) {
      out.error = line.Where() + ": " + error;
      return out;
    }
    if (words->empty()) continue;
    line.words = std::move(*words);
    const ScenarioCommand* cmd = FindCommand(line.words[0]);
    if (!cmd) {
      out.error = line.Where() + ": unknown command '" + line.words[0] + "'";
      return out;
    }
    if (std::string why = cmd->check(line); !why.empty()) {
      out.error = line.Where() + ": " + why;
      return out;
    }
    out.lines.push_back(std::move(line));
  }
  return out;
}

bool ScenarioRunner::ReadFile(const std::string& path, std::string* text, std::string* error) {
  zn::FileRead file = zn::ReadRegularFile(path, kMaxFileBytes);
  if (file.ok()) {
    *text = std::move(file.bytes);
    return true;
  }
  std::string why = file.status == zn::FileRead::Status::TooLarge
                        ? "larger than " + std::to_string(kMaxFileBytes >> 20) + " MB"
                        : file.Reason();
  *error = path + ": cannot read the scenario file (" + why + ")";
  return false;
}

int ScenarioRunner::RunFile(const std::string& path) {
  std::string text, error;
  if (!ReadFile(path, &text, &error)) {
    std::cerr << error << "\n";
    return 2;
  }
  return RunText(path, text);
}

int ScenarioRunner::RunText(const std::string& path, const std::string& text) {
  Parsed parsed = Parse(path, text);
  if (!parsed.error.empty()) {
    std::cerr << parsed.error << "\n";
    return 2;
  }
  return RunLines(parsed.lines);
}

// Needs lines that came through Parse: the command is looked up again without a null test, and the
// run functions read their words without checking them anew.
int ScenarioRunner::RunLines(const std::vector<ScriptLine>& lines) {
  for (const auto& line : lines) {
    std::string why = FindCommand(line.words[0])->run(*this, line);
    if (!why.empty()) {
      std::cerr << line.Where() << ": " << why << "\n";
      zn::Log::Info("Scenario failed at " + line.Where() + ": " + why);
      return 1;
    }
    // Looked at only after the line has passed, so a command that calls Finish and still returns a
    // message fails the run.
    if (finished_) break;
  }
  return 0;
}

// Time moves by the fixed step, not by the clock, so a count of frames is a set length of game
// time. The hook runs after each completed frame; a count of zero or less does nothing.
void ScenarioRunner::Frames(int n) {
  for (int i = 0; i < n; ++i) {
    app_.Frame(zn::Time::kFixedStep);
    if (after_frame) after_frame();
  }
}

std::string ScenarioRunner::OutPath(const std::string& file) const {
  if (!file.empty() && file.front() == '/') return file;
  return app_.options().out_dir + "/" + file;
}

void InstallCoreCommands() {
  auto add = [](const std::string& name, ScenarioCommand c) { ScenarioRunner::AddCommand(name, std::move(c)); };

  add("frames", {"frames N",
                 [](const ScriptLine& l) {
                   long n;
                   if (l.words.size() != 2 || !ParseWholeNumber(l.words[1], 0, 1000000, &n)) return std::string("usage: frames N (0 to 1000000)");
                   return std::string();
                 },
                 [](ScenarioRunner& r, const ScriptLine& l) {
                   // stoi cannot throw here: the check has held the word to digits and to 1000000.
                   r.Frames(std::stoi(l.words[1]));
                   return std::string();
                 }});
  add("wait", {"wait S | wait NAME",
               [](const ScriptLine& l) {
                 double s;
                 if (l.words.size() != 2 || (!ParseSeconds(l.words[1], &s) && !Waits().count(l.words[1])))
                   return WaitUsage();
                 return std::string();
               },
               [](ScenarioRunner& r, const ScriptLine& l) {
                 // Names are looked up first, so a wait whose name reads as a number would win
                 // over the seconds.
                 if (auto it = Waits().find(l.words[1]); it != Waits().end()) return it->second(r);
                 double s = std::strtod(l.words[1].c_str(), nullptr);
                 // Rounds up to whole frames. At 60 frames a second, 0.01 s is 0.6 of a frame and
                 // runs one; the small subtraction keeps a quotient such as 30.0000001 at 30
                 // rather than 31, and wait 0 runs none.
                 r.Frames(int(std::ceil(s / zn::Time::kFixedStep - 1e-6)));
                 return std::string();
               }});
  add("back", {"back", [](const ScriptLine& l) { return ArgCount(l, 0, 0, "back"); },
               [](ScenarioRunner& r, const ScriptLine&) {
                 zn::Input::PressBack();
                 // The key is released during the next frame.
                 r.Frames(1);
                 return std::string();
               }});
  add("focus", {"focus lost | focus gained",
                [](const ScriptLine& l) {
                  if (l.words.size() != 2 || (l.words[1] != "lost" && l.words[1] != "gained"))
                    return std::string("usage: focus lost | focus gained");
                  return std::string();
                },
                [](ScenarioRunner& r, const ScriptLine& l) {
                  zn::Application::NotifyFocus(l.words[1] == "gained");
                  r.Frames(1);
                  return std::string();
                }});
  add("network", {"network on | network off",
                  [](const ScriptLine& l) {
                    if (l.words.size() != 2 || (l.words[1] != "on" && l.words[1] != "off"))
                      return std::string("usage: network on | network off");
                    return std::string();
                  },
                  [](ScenarioRunner&, const ScriptLine& l) {
                    zn::Network::SetOverride(l.words[1] == "on");
                    return std::string();
                  }});
  add("screen", {"screen WxH",
                 [](const ScriptLine& l) {
                   int w, h;
                   if (l.words.size() != 2 || !ParseScreenSize(l.words[1], &w, &h))
                     return std::string("usage: screen WxH (64 to 16384 pixels each)");
                   return std::string();
                 },
                 [](ScenarioRunner& r, const ScriptLine& l) {
                   int w = 0, h = 0;
                   ParseScreenSize(l.words[1], &w, &h);
                   // As a window resized or turned: the new size, then a frame laid out for it.
                   zn::Screen::SetSize(w, h);
                   r.Frames(1);
                   return std::string();
                 }});
  add("restart", {"restart", [](const ScriptLine& l) { return ArgCount(l, 0, 0, "restart"); },
                  [](ScenarioRunner& r, const ScriptLine&) {
                    r.app().Restart();
                    return std::string();
                  }});
  add("dump", {"dump FILE", [](const ScriptLine& l) { return ArgCount(l, 1, 1, "dump FILE"); },
               [](ScenarioRunner& r, const ScriptLine& l) {
                 std::string path = r.OutPath(l.words[1]);
                 std::string why;
                  // Takes the full state, layout included. Invalid UTF-8 is replaced, since dump
                  // would otherwise throw on it.
                  if (!zn::WriteFileAtomically(
                          path, StateDump::Collect(true).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n",
                          &why, {.durable = false}))
                   return "cannot write the dump: " + why;
                 return std::string();
               }});
  add("expect", {"expect PATH OP VALUE", CheckExpect, RunExpect});
}

}  // namespace app

#pragma once
// Scenario files: one command a line, '#' starts a comment. They are the game's acceptance
// tests, its demo tour and its bug reports, so the language only ever grows.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/game_app.h"

namespace app {

struct ScriptLine {
  std::string file;
  int number = 0;
  std::vector<std::string> words;  // words[0] is the command
  std::string Where() const { return file + ":" + std::to_string(number); }
};

// Splits a line into words; double-quoted words keep their spaces and quotes. Returns
// nullopt with a message for an unterminated quote.
std::optional<std::vector<std::string>> SplitWords(const std::string& line, std::string* error);

class ScenarioRunner;

struct ScenarioCommand {
  std::string usage;
  // Syntax check at load time: empty when the line is fine, else the message.
  std::function<std::string(const ScriptLine&)> check;
  // Runs the line: empty when it passed, else why the run fails (exit 1).
  std::function<std::string(ScenarioRunner&, const ScriptLine&)> run;
};

class ScenarioRunner {
 public:
  explicit ScenarioRunner(GameApp& app) : app_(app) {}

  static void AddCommand(const std::string& name, ScenarioCommand command);
  static const ScenarioCommand* FindCommand(const std::string& name);
  // `wait NAME`: runs until what NAME waits for is over; empty when it is, else why the run
  // fails. Subsystems add their own (`wait export`).
  using WaitUntil = std::function<std::string(ScenarioRunner&)>;
  static void AddWait(const std::string& name, WaitUntil until);

  // Parses the whole file first; a bad line stops before anything runs.
  struct Parsed {
    std::vector<ScriptLine> lines;
    std::string error;  // "file:line: message"
  };
  static Parsed Parse(const std::string& file_name, const std::string& text);

  // Scenario files are read whole, so they are held to a generous size.
  static constexpr size_t kMaxFileBytes = 8u << 20;
  // Reads a scenario file: a regular file of at most kMaxFileBytes. False with the message
  // ("FILE: why") otherwise; a FIFO or a device is never opened for reading.
  static bool ReadFile(const std::string& path, std::string* text, std::string* error);

  // 0 all passed, 1 an expectation failed, 2 a bad script.
  int RunFile(const std::string& path);
  int RunText(const std::string& file_name, const std::string& text);
  int RunLines(const std::vector<ScriptLine>& lines);

  GameApp& app() { return app_; }
  void Frames(int n);
  // The game has ended (the system terminated it): the lines after this one do not run, and
  // the run has passed.
  void Finish() { finished_ = true; }
  std::string OutPath(const std::string& file) const;

  // Work the runner does between frames (the monkey's invariants, for example).
  std::function<void()> after_frame;

 private:
  GameApp& app_;
  bool finished_ = false;
};

// The numbers of the language, as a line is checked: a whole number (digits only) from min to
// max, seconds from 0 to 3600, canvas units (finite, within a million either way).
bool ParseWholeNumber(const std::string& word, long min, long max, long* out);
bool ParseSeconds(const std::string& word, double* out);
bool ParseCanvasUnits(const std::string& word, float* out);
// A screen size "WxH", each side 64 to 16384 pixels (the command line's --screen and `screen`).
bool ParseScreenSize(const std::string& word, int* w, int* h);
// "TOP,RIGHT,BOTTOM,LEFT": four whole numbers of pixels, 0 to 16384 each.
bool ParseSafeArea(const std::string& word, zn::ScreenInsets* insets);

// The built-in commands: frames, wait, back, focus, network, screen, restart, dump, expect.
void InstallCoreCommands();

}  // namespace app

#pragma once
// The engine's debug log: ordinary and error lines, echoed to stderr and appended to a log
// file in the data folder. Lines are kept in memory so tests and the scenario runner can read
// them.
#include <string>
#include <string_view>
#include <vector>

namespace zn {

struct LogLine {
  bool error = false;
  std::string text;
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);

  static const std::vector<LogLine>& Lines();
  static int ErrorCount();
  static bool Contains(std::string_view text);  // any line equal to text
  static void Clear();

  // Where lines go besides memory. An empty path writes no file.
  static void SetFile(const std::string& path);
  static void SetEcho(bool echo_to_stderr);
  // Keeps at most this many lines in memory: a game left running for hours logs every ad load,
  // and memory must not grow with it. Past the limit the older half goes; the error count and
  // the file stay whole.
  static constexpr size_t kDefaultMemoryLines = 10000;
  static void SetMemoryLimit(size_t lines);
  // A value from outside (a stored text, a file name) as a log line shows it: at most
  // kValueBytes of it, and when it is longer, how long it was.
  static constexpr size_t kValueBytes = 120;
  static std::string Value(std::string_view value);
  // Every line is one line: control characters are written escaped (\n, \t, \x00), and a line
  // longer than kLineBytes is cut, saying how long it was.
  static constexpr size_t kLineBytes = 2000;
  // The log file is kept near this size: past it the file becomes "<name>.1" (an older one
  // there goes) and a new file begins.
  static constexpr long kRotateBytes = 1 << 20;
  // Every line is written with `hidden` replaced by `shown_as`: the home folder, whose name is
  // often the player's own, becomes "~". An empty text or "/" hides nothing.
  static void Hide(std::string hidden, std::string shown_as);
};

}  // namespace zn

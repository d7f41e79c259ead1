/*
 * Takes each log message through one path, Write, which cleans it up and stores it in memory,
 * echoes it to stderr and appends it to a file if one is set. One mutex-guarded state holds the
 * lines, the error count and the open file. Hide changes only lines written after it, so it has to
 * come before the first message that may hold the path. The file is replaced when it grows past a
 * size, both while writing and when SetFile opens one that is already large.
 */
#include "engine/core/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>


namespace zn {
namespace {

struct LogState {
  std::mutex mutex;  // ad events may log from other threads in a real port
  std::vector<LogLine> lines;
  int error_count = 0;
  bool echo = true;
  size_t limit = Log::kDefaultMemoryLines;
  std::FILE* file = nullptr;
  std::string path;
  long file_bytes = 0;
  std::string hidden, shown_as;
};

// Opens the log for appending without following a planted link or blocking on a FIFO.
std::FILE* OpenForAppend(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    // SetFile reports failure from errno, which a successful fstat leaves without a reason.
    errno = EINVAL;
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "a");
  if (!file) ::close(fd);
  return file;
}

LogState& State() {
  static LogState s;
  return s;
}

// Whole path names only: "/home/em" hides in "/home/em/x", not in "/home/emma".
bool EndsAName(const std::string& text, size_t at) {
  if (at >= text.size()) return true;
  unsigned char c = static_cast<unsigned char>(text[at]);
  return !(std::isalnum(c) || c == '.' || c == '_' || c == '-');
}

std::string Shown(const LogState& s, std::string_view text) {
  std::string out(text);
  if (s.hidden.empty()) return out;
  for (size_t at = out.find(s.hidden); at != std::string::npos; at = out.find(s.hidden, at)) {
    if (EndsAName(out, at + s.hidden.size())) {
      out.replace(at, s.hidden.size(), s.shown_as);
      // Searching on after the replacement keeps a shown_as that itself contains the hidden text
      // from being replaced again without end.
      at += s.shown_as.size();
    } else {
      at += s.hidden.size();
    }
  }
  return out;
}

// The length of the longest start of `text` no longer than `limit` that ends between two UTF-8
// characters.
size_t CutPoint(std::string_view text, size_t limit) {
  // text[at] is the first byte dropped. With "aé" (3 bytes) and a limit of 2, that byte is the
  // second half of é, so the cut moves back to 1 and keeps "a".
  if (text.size() <= limit) return text.size();
  size_t at = limit;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable.
    if (c >= 0x20 && c != 0x7f) {
      out += ch;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
  return out;
}

std::string OneLine(std::string_view raw) {
  std::string line = Escaped(raw);
  if (line.size() > Log::kLineBytes)
    line = line.substr(0, CutPoint(line, Log::kLineBytes)) + "\u2026 (a line of " + std::to_string(line.size()) +
           " bytes, cut)";
  return line;
}

// Past the size, the file becomes the older one and a new file begins.
void RotateIfLarge(LogState& s) {
  if (!s.file || s.file_bytes < Log::kRotateBytes || s.path.empty()) return;
  std::fclose(s.file);
  s.file = nullptr;
  std::string older = s.path + ".1";
  ::rename(s.path.c_str(), older.c_str());  // a failure leaves one file that goes on growing
  s.file = OpenForAppend(s.path);
  // Restarts at 0 even if the rename failed, so the next attempt comes only after another
  // kRotateBytes.
  s.file_bytes = 0;
}

void Write(bool error, std::string_view raw) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Hiding comes before the cut, which could otherwise leave part of a hidden path unrecognised.
  const std::string shown = OneLine(Shown(s, raw));
  std::string_view text = shown;
  // Drops the older half at once, so a full log does not shift its lines on every write.
  if (s.lines.size() >= s.limit) s.lines.erase(s.lines.begin(), s.lines.begin() + s.limit / 2);
  s.lines.push_back({error, std::string(text)});
  if (error) ++s.error_count;
  const char* tag = error ? "E " : "I ";
  if (s.echo) std::fprintf(stderr, "%s%.*s\n", tag, int(text.size()), text.data());
  if (s.file) {
    std::fprintf(s.file, "%s%.*s\n", tag, int(text.size()), text.data());
    std::fflush(s.file);
    // The 3 is the two-byte tag and the newline.
    s.file_bytes += long(text.size()) + 3;
    RotateIfLarge(s);
  }
}

}  // namespace

std::string Log::Value(std::string_view value) {
  if (value.size() <= kValueBytes) return std::string(value);
  return std::string(value.substr(0, CutPoint(value, kValueBytes))) + "\u2026 (" + std::to_string(value.size()) +
         " bytes)";
}

void Log::Info(std::string_view text) { Write(false, text); }
void Log::Error(std::string_view text) { Write(true, text); }

const std::vector<LogLine>& Log::Lines() { return State().lines; }
int Log::ErrorCount() { return State().error_count; }

// Compares whole lines in their stored form, after hiding, escaping and cutting.
bool Log::Contains(std::string_view text) {
  for (const auto& l : State().lines)
    if (l.text == text) return true;
  return false;
}

void Log::Clear() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.lines.clear();
  s.error_count = 0;
}

void Log::SetFile(const std::string& path) {
  std::FILE* file = nullptr;
  int error = 0;
  if (!path.empty()) {
    file = OpenForAppend(path);
    if (!file) error = errno;
  }
  {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = file;
    s.path = file ? path : std::string();
    struct stat st {};
    // Appending keeps the old content, so its size counts towards the rotation.
    s.file_bytes = file && ::fstat(::fileno(file), &st) == 0 ? long(st.st_size) : 0;
    RotateIfLarge(s);
  }
  // Runs after the lock is released, because Write takes the same mutex and would deadlock.
  if (error) Error("Log file '" + path + "' could not be opened: " + std::strerror(error) + "; logging to the screen only");
}

void Log::SetEcho(bool echo) { State().echo = echo; }

void Log::Hide(std::string hidden, std::string shown_as) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.hidden = hidden == "/" ? std::string() : std::move(hidden);
  s.shown_as = std::move(shown_as);
}
// At least 2, since Write drops limit / 2 lines and with 1 would drop none.
void Log::SetMemoryLimit(size_t lines) { State().limit = lines < 2 ? 2 : lines; }

}  // namespace zn

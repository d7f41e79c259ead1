// zandrimo: the game. Without --headless it opens a window where a display exists; with
// --script it plays a scenario file headless and exits with its result.
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "app/game_app.h"
#include "app/run.h"
#include "app/scenario.h"
#include "game/common/Languages.h"

namespace {

constexpr const char* kVersion = "0.1.0";

const char* kUsage =
    "usage: zandrimo [options]\n"
    "  --headless            no window and no audio device\n"
    "  --script FILE         play a scenario file headless; exit 0 passed, 1 failed, 2 bad script\n"
    "  --data-dir DIR        where settings, the log and screenshots live\n"
    "                        (default $XDG_DATA_HOME/zandrimo or ~/.local/share/zandrimo)\n"
    "  --seed N              seed the shared random generator (runs repeat exactly)\n"
    "  --screen WxH          emulate a device screen of that many pixels\n"
    "  --safe-area T,R,B,L   emulate the screen's safe area: pixels kept by a notch, rounded\n"
    "                        corners or the system's bars at the top, right, bottom and left\n"
    "  --scene NAME          start in another scene than \"Intro\"\n"
    "  --out DIR             where scenario screenshots and dumps go (default .)\n"
    "  --offline             the network is unreachable\n"
    "  --language CODE       speak en, tr, es, fr, de or pt-BR in this run (default: the\n"
    "                        language chosen in the settings, else the system's)\n"
    "  --monkey N            send N pseudo-random events (headless) and check invariants\n"
    "  --audio-out FILE      headless: write the mixed sound to FILE (raw s16le, stereo,\n"
    "                        44.1 kHz); the frames then keep to the clock\n"
    "  --help, --version\n";

// Returns the exit code, so that a caller can report and leave main in one statement.
int Bad(const std::string& message) {
  std::cerr << "zandrimo: " << message << "\n" << kUsage;
  return 2;
}

// Accepts null, which is what a missing argument gives, and fails without touching *out. errno is
// cleared first because strtoull sets it only on overflow; *end catches "12x", and the '-' test is
// there because strtoull turns "-1" into 18446744073709551615.
bool ParseUnsigned(const char* s, unsigned long long max, unsigned long long* out) {
  if (!s || !*s) return false;
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(s, &end, 10);
  if (errno || *end || s[0] == '-' || v > max) return false;
  *out = v;
  return true;
}

// readlink writes no terminating zero, so the string is built from the returned length. Where
// /proc cannot be read, argv0 stands in, which may be a relative path.
std::string ExePath(const char* argv0) {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, size_t(n));
  return argv0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures come and go with the screens. Allocations from 128 kB up are mapped on their own
  // (glibc would otherwise raise that threshold as they are freed and keep them in its heaps),
  // so the memory of a picture let go returns to the system.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  app::Options opt;
  opt.exe_path = ExePath(argv[0]);
  // Options are handled left to right and the first bad one ends the program, so "--help" after an
  // unknown option is not reached. When an option is repeated, the last value stays.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Steps i past the value so that the loop does not read it as an option; null means the
    // command line ended.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)name;
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--version") {
      std::cout << "zandrimo " << kVersion << "\n";
      return 0;
    } else if (a == "--headless") {
      opt.headless = true;
    } else if (a == "--offline") {
      opt.offline = true;
    } else if (a == "--script") {
      const char* v = value("--script");
      if (!v) return Bad("--script needs a file");
      opt.script = v;
    } else if (a == "--data-dir") {
      const char* v = value("--data-dir");
      if (!v || !*v) return Bad("--data-dir needs a folder");
      opt.data_dir = v;
    } else if (a == "--out") {
      const char* v = value("--out");
      if (!v || !*v) return Bad("--out needs a folder");
      opt.out_dir = v;
    } else if (a == "--scene") {
      const char* v = value("--scene");
      if (!v || !*v) return Bad("--scene needs a scene name");
      opt.first_scene = v;
    } else if (a == "--seed") {
      unsigned long long s;
      // Every 64-bit value is allowed, 0 included, since an unset seed is an empty optional and
      // not a zero.
      if (!ParseUnsigned(value("--seed"), ULLONG_MAX, &s)) return Bad("--seed needs a whole number");
      opt.seed = s;
    } else if (a == "--screen") {
      const char* v = value("--screen");
      // The parser writes straight into opt; a partly written size does not matter on failure,
      // because Bad ends the program.
      if (!v || !app::ParseScreenSize(v, &opt.screen_w, &opt.screen_h))
        return Bad("--screen needs WxH, for example 1080x1920 (64 to 16384 pixels each)");
    } else if (a == "--safe-area") {
      const char* v = value("--safe-area");
      if (!v || !app::ParseSafeArea(v, &opt.safe_insets))
        return Bad("--safe-area needs TOP,RIGHT,BOTTOM,LEFT in pixels, for example 110,0,70,0 (0 to 16384 each)");
    } else if (a == "--language") {
      const char* v = value("--language");
      // A missing argument and a tag that Canonical answers with an empty string are both refused
      // by the one test below.
      opt.language = v ? game::Languages::Canonical(v) : "";
      if (opt.language.empty()) return Bad("--language needs one of en, tr, es, fr, de, pt-BR");
    } else if (a == "--audio-out") {
      const char* v = value("--audio-out");
      if (!v || !*v) return Bad("--audio-out needs a file");
      opt.audio_out = v;
    } else if (a == "--monkey") {
      unsigned long long n;
      if (!ParseUnsigned(value("--monkey"), 100000000ULL, &n)) return Bad("--monkey needs a number of events");
      // The limit of 100000000 fits a 32-bit long, so the cast loses nothing.
      opt.monkey_events = long(n);
    } else {
      return Bad("unknown option '" + a + "'");
    }
  }
  // Done after the loop so that the order of options does not matter. The test is >= 0 because -1
  // means no monkey, while "--monkey 0" is still a monkey run.
  if (!opt.script.empty() || opt.monkey_events >= 0) opt.headless = true;
  // Also waits for the loop to end, as --screen may come after --safe-area.
  if (!opt.safe_insets.empty()) {
    // The insets are the device's pixels, and must leave it a screen to play on: half of each
    // side at least.
    if (opt.screen_w <= 0) return Bad("--safe-area needs --screen WxH, the size of the device it belongs to");
    int w = opt.screen_w, h = opt.screen_h;
    const zn::ScreenInsets& in = opt.safe_insets;
    // Doubling the insets avoids rounding an odd side. On 1080x1920, 110,0,70,0 gives 2 * 180 =
    // 360 and passes; 500,0,470,0 gives 1940, more than 1920, and is refused.
    if (2 * (in.left + in.right) > w || 2 * (in.top + in.bottom) > h)
      return Bad("--safe-area leaves less than half of the " + std::to_string(w) + "x" + std::to_string(h) +
                 " screen (give --screen the device's size)");
  }
  // What Run returns becomes the exit code of the program.
  return app::Run(opt);
}

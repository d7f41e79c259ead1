#pragma once
// The parents' gate: whatever leaves the game (a store link, the share sheet, an advertiser's
// page) waits behind a question a small child cannot answer and a grown-up answers in two
// seconds. The gate covers the game like any other cover (the back key closes it, the banner
// waits); the music goes on. The right answer runs the held action, exactly as it would have
// run; a wrong answer, the close button or the back key drop it. It cannot be switched off.
//
// A wrong answer (or a guess: a press with less than a second of quiet before it, since the
// question appeared or the gate was last touched; no one reads and answers that fast, and a
// child mashing the screen never stops that long)
// locks the gate for a while that grows with each wrong answer in a row: 10 s, 30 s, 60 s,
// 2 min, then 5 min. While locked, a guarded action shows a wait card (a clock whose dots go
// out, "Ask a grown-up") instead of the question and is dropped. A right answer ends the
// lock-out's growth. The lock-out is kept in the settings, so ending the game does not lift it.
//
//   ParentsGate::Guard(GateGuard::Url, [] { zn::Application::OpenURL(address); });
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace game {

// What the gate holds back.
enum class GateGuard { Url, Share, Ad };
const char* GateGuardName(GateGuard what);  // "url", "share", "ad"

struct GateQuestion {
  std::string text;   // "What is 7 × 3?"
  std::string words;  // "seven times three"
  bool times = false;  // a times table, else a sum
  int a = 0, b = 0;
  int answer = 0;
  std::array<int, 4> choices{};  // the answer among three near misses
};

class ParentsGate {
 public:
  // Opens the gate before `action`. While a gate is open, a second request is refused (the
  // gate covers everything that could ask).
  static void Guard(GateGuard what, std::function<void()> action);
  // The same for a component's method, which does nothing if the component is gone by then.
  template <class T>
  static void Guard(GateGuard what, T* self, void (T::*method)()) {
    zn::Ref<T> ref(self);
    Guard(what, [ref, method] {
      if (T* t = ref.get()) (t->*method)();
    });
  }

  // Whether the gate is asking its question now.
  static bool IsOpen();
  static GateGuard Guards();  // what the open gate holds back
  // The question the gate asks.
  static const GateQuestion& Question();
  // The one short line that says what the gate guards.
  static std::string Reason(GateGuard what);
  // Right answers since the process started (the monkey's invariant counts them).
  static int Passes();

  // A press on answer `index` (0 to 3), as the player's finger would.
  static void Answer(int index);
  // The same for a press that began `hasty` (the gate's own buttons tell).
  static void Answer(int index, bool hasty);
  // Seconds until a gate may open again (0: it may).
  static double LockedFor();
  // Whether the wait card shows (a guarded action was asked for while locked).
  static bool IsWaiting();
  // Closes without opening anything (the close button, the back key).
  static void Close();
  // Test controls: answer as a grown-up, or as a guessing child, however soon.
  static bool AnswerCorrectly();
  static bool AnswerWrongly();

  // Screen pixels, top-left origin: the four answers, then the close button.
  static std::vector<zn::Rect> ButtonRects();
  static constexpr float kMinButtonDp = 48;

  // Puts the gate over every other overlay and behind every simulated ad's click-through.
  static void Install();
  // Forgets the gate and its passes, as a new process would.
  static void ResetForNewProcess();

  // A question drawn from the engine's seeded generator: a times table up to 9 × 9 or a sum of
  // two two-digit numbers.
  static GateQuestion Draw();

 private:
  static void Decide(int index, bool hasty);
};

// "seventy-two"; 0 to 199.
std::string NumberInWords(int n);
// The question and its words as the player reads them, in the language spoken now.
std::string ShownQuestion(const GateQuestion& q);
std::string ShownWords(const GateQuestion& q);

}  // namespace game

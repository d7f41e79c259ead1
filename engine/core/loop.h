#pragma once
// The frame. Subsystems add their work to fixed phases; the loop runs the phases in order:
//  1 platform events (then the back key goes to the topmost cover), 2 main-thread queue,
//  3 focus changes, 4 pointer dispatch, 5 Start and Update, 6 tweens, 7 animators,
//  8 destruction and scene load, 9 render, 10 present.
#include <functional>
#include <string>

namespace zn {

enum class Phase { Events, Queue, Focus, Pointer, Update, Tweens, Animators, EndOfFrame, Render, Present, kCount };

class Loop {
 public:
  using Work = std::function<void()>;
  // Adds work to a phase; work added under the same name replaces the earlier one.
  static void Add(Phase phase, const std::string& name, Work work);
  static void Remove(const std::string& name);
  // One frame of `dt` seconds of unscaled time.
  static void RunFrame(float dt);
  // Installs the core phases (queue, focus, update, end of frame). Idempotent.
  static void InstallCore();
  static void ClearAll();  // tests
  // Frames that run the Render phase only when something asked for a picture (headless).
  static void SetRenderWanted(bool wanted);
  static bool RenderWanted();
};

}  // namespace zn

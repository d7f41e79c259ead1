/*
 * Runs a frame as named work entries grouped by phase, in the order of the Phase enum. RunFrame
 * advances time and begins input before the first phase, then runs the entries of a phase in the
 * order they were added. InstallCore registers the engine's own work through the same Add that
 * subsystems use.
 */
#include "engine/core/loop.h"

#include <array>
#include <vector>

#include "engine/core/covers.h"
#include "engine/core/main_queue.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/application.h"
#include "engine/services/input.h"

namespace zn {
namespace {

struct Entry {
  std::string name;
  Loop::Work work;
};

struct LoopState {
  std::array<std::vector<Entry>, size_t(Phase::kCount)> phases;
  bool render_wanted = true;
};

LoopState& L() {
  static LoopState s;
  return s;
}

}  // namespace

void Loop::Add(Phase phase, const std::string& name, Work work) {
  // Keeps a name unique across all phases: adding "x" to Render takes it out of Update. Remove can
  // therefore stop at its first match.
  Remove(name);
  L().phases[size_t(phase)].push_back({name, std::move(work)});
}

void Loop::Remove(const std::string& name) {
  for (auto& list : L().phases)
    for (auto it = list.begin(); it != list.end(); ++it)
      if (it->name == name) {
        list.erase(it);
        return;
      }
}

void Loop::RunFrame(float dt) {
  Time::Advance(dt);
  Input::BeginFrame();
  for (size_t p = 0; p < size_t(Phase::kCount); ++p) {
    if (Phase(p) == Phase::Render && !L().render_wanted) continue;
    // Because of the copy, an entry removed during its own phase still runs this frame, and one
    // added to that phase waits for the next.
    auto work = L().phases[p];  // work may add or remove entries
    for (auto& e : work) e.work();
    if (Phase(p) == Phase::Events) {
      Input::LatchEvents();
      // Whatever covers the game owns the back key.
      if (Input::GetBackKeyUp() && Covers::RouteBack()) Input::ConsumeBack();
    }
  }
}

void Loop::InstallCore() {
  Add(Phase::Queue, "core.queue", [] { MainQueue::Drain(); });
  Add(Phase::Focus, "core.focus", [] {
    for (bool focus : Application::TakeFocusChanges()) SceneManager::DispatchFocus(focus);
  });
  Add(Phase::Update, "core.update", [] { SceneManager::RunStartAndUpdate(); });
  Add(Phase::EndOfFrame, "core.end", [] {
    SceneManager::FlushDestroyed();
    SceneManager::PerformPendingLoad();
  });
}

void Loop::ClearAll() {
  // This drops the core entries too, so InstallCore must run again afterwards.
  for (auto& list : L().phases) list.clear();
}

void Loop::SetRenderWanted(bool wanted) { L().render_wanted = wanted; }
bool Loop::RenderWanted() { return L().render_wanted; }

}  // namespace zn

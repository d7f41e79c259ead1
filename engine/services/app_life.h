#pragma once
// The app's life as the system sees it: in front of the player, or sent to the background
// (another app over it, a minimised window, a hidden tab), told to end, short of memory, or
// with its rendering device lost. The platform reports each event as it comes (a scenario file
// may too); the engine acts on them in its next frame (Engine::Frame), the same way whichever
// platform reported them.
#include <cstdint>
#include <vector>

namespace zn {

enum class LifeEvent {
  EnterBackground,  // the player cannot see the game any more
  EnterForeground,  // the game is shown again
  Terminate,        // the system ends the game: save and leave
  LowMemory,        // the system is short of memory: let go of what can be made again
  RenderReset,      // the textures (or the whole device) the frames were drawn with are lost
};

enum class LifeState { Foreground, Background };

class AppLife {
 public:
  // From the platform: queued for the engine's next frame.
  static void Notify(LifeEvent event) { events_.push_back(event); }
  static std::vector<LifeEvent> TakeEvents() {
    std::vector<LifeEvent> out;
    out.swap(events_);
    return out;
  }
  static bool HasEvents() { return !events_.empty(); }

  // The state the engine has put the game in: in the background no frame is drawn or
  // presented, no time passes for the game and the sound is held.
  static LifeState state() { return state_; }
  static bool InBackground() { return state_ == LifeState::Background; }
  static void SetState(LifeState state) { state_ = state; }

  // Frames drawn or presented while in the background (the engine counts them; it should
  // never draw one).
  static int64_t framesInBackground() { return frames_in_background_; }
  static void CountFrameInBackground() { ++frames_in_background_; }

  static void Reset() {
    events_.clear();
    state_ = LifeState::Foreground;
    frames_in_background_ = 0;
  }

 private:
  static inline std::vector<LifeEvent> events_;
  static inline LifeState state_ = LifeState::Foreground;
  static inline int64_t frames_in_background_ = 0;
};

}  // namespace zn

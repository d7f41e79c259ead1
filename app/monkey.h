#pragma once
// The monkey: a long run of pseudo-random player and platform events, repeatable by seed, that
// checks the game's invariants after every frame. Its events are scenario lines, so a run that
// breaks an invariant is written out as a scenario file that replays it.
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_app.h"

namespace app {

// The invariants, checked on the state JSON after each frame: empty when they hold, else the
// first broken one. new_errors are the error lines since the previous check that nothing
// explains. Lock lists are remembered across restarts: stored unlocks must never come back.
class MonkeyInvariants {
 public:
  std::string Check(const nlohmann::json& state, const std::vector<std::string>& new_errors);

  // A URL opened or a share asked for counts against a parents' gate passed this long before.
  static constexpr long kGateFrames = 180;

 private:
  std::string CheckGate(const nlohmann::json& state);
  std::string CheckBackground(const nlohmann::json& state);
  std::string CheckBuilderExtras(const nlohmann::json& state, const nlohmann::json& game_info,
                                 const nlohmann::json& coins);
  std::map<std::string, std::set<std::string>> previous_lists_;
  // The frames of the gate's passes not yet used by a URL or a share, oldest first.
  std::deque<long> gate_passes_;
  size_t passes_ = 0, urls_ = 0, shares_ = 0;
  // The previous check's coins, builder counters and lock lists.
  bool have_extras_ = false;
  long coins_ = 0, surprises_ = 0, undos_ = 0;
  std::map<std::string, nlohmann::json> locks_;
  long background_frame_ = -1;  // the game's frame when the background began (-1: in front)
};

// Whether an error line is one the game is expected to log under the monkey's events (an ad
// that could not load while the network or the fill is off, for example). Missing art is
// explained only when the resources folder is absent (a build without assets).
bool MonkeyExplainsError(const std::string& line, bool resources_present);
// Whether an error line tells of a damaged file in the data folder (a creature, the settings,
// the gallery's folder): accepted when the folder brought it, at the start.
bool MonkeyDamagedDataLine(const std::string& line);

// Sends `events` events from its own generator seeded with `seed` (the game's generator was
// seeded with it too). 0 when no invariant broke; 1 at the first violation, whose replay is
// written to `replay_path`. Prints one summary line either way, and a "monkey: saved" line
// each time it sees the stored settings change (the last completed save, for crash tests).
int RunMonkey(GameApp& game, long events, uint64_t seed, const std::string& replay_path);

}  // namespace app

#pragma once
// The game's own tables, filled once at boot beside the engine's services, and its own
// process-wide state.
namespace game {

// What each reward kind pays (game/ads/Rewards.h), from the subsystems that ask for them.
void RegisterRewards();
// What the lower rooms ask of the higher ones (game/state/Hooks.h): the ad manager, the pay-out,
// the menus' prompts, the gallery's dance.
void RegisterHooks();

// Forgets what the game keeps for the process beside its two records, as a new process starts:
// the dance picture being made (its encoding stops), the gallery read from the folder, a dance
// sent from the gallery.
void ForgetProcess();

}  // namespace game

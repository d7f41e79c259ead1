#pragma once
// The game's own tables, filled once at boot beside the engine's services.
namespace game {

// What each reward kind pays (game/ads/Rewards.h), from the subsystems that ask for them.
void RegisterRewards();

}  // namespace game

#pragma once
namespace app {
// The scenario commands that press, drag and photograph the screen: tap, tapat, drag, shot.
void InstallPresentationCommands();
}  // namespace app

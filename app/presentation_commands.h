#pragma once
namespace app {
// The scenario commands that press, drag and photograph the screen: tap, tapat, drag, dragat
// (from a canvas point, as the monkey writes them), shot.
void InstallPresentationCommands();
}  // namespace app

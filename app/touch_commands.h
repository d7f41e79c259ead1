#pragma once
namespace app {
// The scenario commands of several fingers: finger down/move/up (one finger by its number),
// pinch and twist (two fingers either side of a target).
void InstallTouchCommands();
}  // namespace app

#pragma once
// Scenario commands and state of the share sheet and the screen capture.
namespace app {
// `share return` and the `shares` section of the state JSON.
void InstallShareCommands();
}  // namespace app

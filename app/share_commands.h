#pragma once
// Scenario commands and state of the share sheet and the screen capture.
namespace app {
// `share return`, the `shares` section of the state JSON, and the new-process reset.
void InstallShareCommands();
}  // namespace app

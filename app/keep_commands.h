#pragma once
// Scenario state and commands of "My creatures" and the dance picture.
namespace app {
// The `gallery` and `export` sections of the state JSON, `wait export`, and the new-process reset.
void InstallKeepCommands();
}  // namespace app

#pragma once
namespace app {
// Every command of the scenario language, every section of the state JSON and the desktop
// debug keys. The runner and the fuzzer call this once before reading a file.
void InstallAllCommands();
}  // namespace app

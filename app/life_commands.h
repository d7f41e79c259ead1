#pragma once
// Scenario commands and state of the app's life: sent to the background and back, ended by the
// system, short of memory, the rendering device lost; and what the sound is doing.
namespace app {
// `app background|foreground|lowmemory|terminate`, `render reset`, `compare FILE FILE` (two
// shots, pixel for pixel), and the `app` and `audio` sections of the state JSON.
void InstallLifeCommands();
}  // namespace app

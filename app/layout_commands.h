#pragma once
namespace app {
// The screen's safe area in scenario files: `safearea TOP,RIGHT,BOTTOM,LEFT` (pixels the system
// keeps at each edge, as `--safe-area` gives them at the start), then a frame. The state's
// `screen` and `ui.controls` say where everything went; `expect layout` checks the rules.
void InstallLayoutCommands();
}  // namespace app

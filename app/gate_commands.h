#pragma once
namespace app {
// The parents' gate in scenario files: `gate pass` answers as a grown-up, `gate fail` as a
// guessing child; the state gains `gate` (`open`, `guards`, the question and its answers).
void InstallGateCommands();
}  // namespace app

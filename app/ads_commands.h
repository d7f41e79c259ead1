#pragma once

namespace app {

// The scenario commands
// `ads fill on|off`, `ads finish`, `ads close`, `ads latency S|default`, `ads showfail`, and the
// `ads` section of the state dump, and the desktop debug keys F2 finish, F3 close early,
// F4 fill on/off, F5 next show fails.
void InstallAdsCommands();

}  // namespace app

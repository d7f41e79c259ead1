// A browser's answer to "is there a network": navigator.onLine (the page has no interfaces to
// look at; the browser says when it goes on or off line).
#include <emscripten.h>

#include "engine/services/network.h"

EM_JS(int, js_navigator_online, (), { return navigator.onLine ? 1 : 0; });

namespace zn {

bool Network::QueryMachine() { return js_navigator_online() != 0; }

}  // namespace zn

// Scene content is built by its own issue; until then the scene is empty.
#include "scenes/scenes.h"

namespace scenes {
void BuildBodySelection() {}
}  // namespace scenes

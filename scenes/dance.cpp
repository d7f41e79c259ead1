// Scene content is built by its own issue; until then the scene is empty.
#include "scenes/scenes.h"

namespace scenes {
void BuildDance() {}
}  // namespace scenes

#pragma once
// The dance songs, shared by the two dance scenes.
#include "engine/core/object.h"

namespace scenes {
// The songs play under the music object, so the music switch of the settings governs them too.
void AddDanceSongs(zn::GameObject* music);
}  // namespace scenes

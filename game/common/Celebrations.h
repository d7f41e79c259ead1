#pragma once
// The small celebrations of the game (a part unlocked, coins arriving, the dance starting):
// sparkles thrown over something on screen and a sound, only while sound effects are on.
#include <string_view>

#include "engine/core/object.h"

namespace zn {
class AudioSource;
class Burst;
}  // namespace zn

namespace game::celebrations {

// Whether the player sees the game now: no full-screen ad over it. A reward that comes while
// an ad still shows waits for this before it celebrates.
bool InView();

// The celebrations' volume.
inline constexpr float kVolume = 0.55f;

// An audio source for `clip` on `host`, not playing by itself; null when the sound is not there
// (builds without the sounds stay quiet without an error line).
zn::AudioSource* AddSound(zn::GameObject* host, std::string_view clip);
// Plays it from the start, when sound effects are on.
void Play(zn::AudioSource* sound);

// A burst of sparkles over the centre of `target` (a rectangle of the interface), thrown on the
// top of its canvas so that no scroll view clips it; null without a canvas.
zn::Burst* SparklesOver(zn::GameObject* target, int count = 20);
// The canvas that `target` is drawn on, and `target`'s centre in the canvas's own units.
zn::Transform* CanvasOf(zn::GameObject* target, zn::Vec2* centre = nullptr);

}  // namespace game::celebrations

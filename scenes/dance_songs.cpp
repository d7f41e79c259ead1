/*
 * Silences the menu loop and hangs three looping song sources under the music object, listed for
 * the controller in numeric order.
 */
#include "scenes/dance_songs.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/resources/resources.h"
#include "game/dance/DanceMusicController.h"

namespace scenes {

void AddDanceSongs(zn::GameObject* music) {
  constexpr int kSongCount = 3;  // the numbers the hand-off draws
  if (!music) return;
  // The object itself stays on, as the songs are its children.
  if (auto* menu_loop = music->GetComponent<zn::AudioSource>()) menu_loop->SetEnabled(false);
  auto* controller = music->AddComponent<DanceMusicController>();
  for (int i = 0; i < kSongCount; ++i) {
    zn::GameObject* song = zn::GameObject::Create("Song" + std::to_string(i), &music->transform());
    auto* source = song->AddComponent<zn::AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    source->volume = 0.8f;
    std::string path = "Audio/Dance" + std::to_string(i);
    // Without a file the source stays in the list, clipless, so song i keeps index i.
    if (!zn::Resources::FileFor(path, ".ogg").empty()) source->SetClip(path, true);
    controller->musics.emplace_back(source);
  }
}

}  // namespace scenes

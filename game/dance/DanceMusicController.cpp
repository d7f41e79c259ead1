/*
 * Plays one of the scene's songs, picked by the number kept in GameInfo; a number with no song
 * behind it is logged and nothing is played.
 */
#include "game/dance/DanceMusicController.h"

#include "engine/core/log.h"
#include "game/state/GameInfo.h"

namespace game {

void DanceMusicController::Start() {
  int n = GameInfo::DansMuzikNumarasi;
  if (n < 0 || n >= int(musics.size()) || !musics[n]) {
    zn::Log::Error("Dance: no song number " + std::to_string(n));
    return;
  }
  zn::AudioSource* song = musics[n].get();
  song->playOnAwake = true;
  song->Play();
}

}  // namespace game

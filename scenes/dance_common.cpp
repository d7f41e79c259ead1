/*
 * Gives a dance scene its songs and its dancing cast. Song sources hang under the music object,
 * and one assembly component collects the dance controllers, the character objects and their heads
 * in lists that are read by index. A missing file or head still takes its slot, as a source
 * without a clip or a null entry, so the positions keep matching.
 */
#include "scenes/dance_common.h"

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/resources/resources.h"
#include "game/common/CharacterLayers.h"
#include "game/dance/DanceMusicController.h"
#include "game/dance/IntializeSelectedParts.h"
#include "scenes/kit.h"

namespace scenes {

using namespace game;

namespace {

// Null when the dance's JSON is absent, and the caller stores that null.
std::shared_ptr<zn::AnimatorController> Dance(int n) {
  std::string path = "Animation/Dance" + std::to_string(n);
  if (zn::Resources::FileFor(path, ".json").empty()) return nullptr;
  return zn::LoadController(path);
}

}  // namespace

void AddDanceSongs(zn::GameObject* music) {
  constexpr int kSongCount = 3;  // the numbers the hand-off draws
  if (!music) return;
  // Only the component is switched off: the object must stay active, because the songs are its
  // children.
  if (auto* menu_loop = music->GetComponent<zn::AudioSource>()) menu_loop->SetEnabled(false);
  auto* controller = music->AddComponent<DanceMusicController>();
  for (int i = 0; i < kSongCount; ++i) {
    zn::GameObject* song = zn::GameObject::Create("Song" + std::to_string(i), &music->transform());
    auto* source = song->AddComponent<zn::AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    source->volume = kit::kMusicVolume;
    std::string path = "Audio/Dance" + std::to_string(i);
    if (!zn::Resources::FileFor(path, ".ogg").empty()) source->SetClip(path, true);
    controller->musics.emplace_back(source);
  }
}

IntializeSelectedParts* AddDanceAssembly(zn::GameObject* dance_manager, const std::vector<zn::GameObject*>& characters) {
  auto* assembly = dance_manager->AddComponent<IntializeSelectedParts>();
  // Files count from 1 and the list from 0, so Dance1 lands at index 0.
  for (int n = 1; n <= IntializeSelectedParts::kDanceCount; ++n) assembly->animators.push_back(Dance(n));
  for (zn::GameObject* character : characters) {
    assembly->psbObjects.emplace_back(character);
    zn::Transform* head = character->transform().Find(kCharacterLayers[kHeadLayer]);
    // A character without a head layer still gets an entry, so entry i here belongs to
    // psbObjects[i].
    assembly->Animasyon_kafalar.emplace_back(head ? head->gameObject() : nullptr);
    // The assembly places and starts the first five; the others stand there already.
    character->transform().SetPosition(kDanceStage);
    if (auto* anim = character->GetComponent<zn::Animator>())
      anim->SetController(assembly->animators[assembly->currentAnimatorIndex]);
  }
  return assembly;
}

}  // namespace scenes

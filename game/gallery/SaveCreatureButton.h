#pragma once
// The heart in the dance: keeps the creature on stage in "My creatures" with a thumbnail of it
// dancing. A creature already kept (the same look) is kept again with its new dance and
// background instead of twice. When the gallery is full, or the files cannot be written, a
// friendly notice says so.
#include <string>

#include "engine/core/object.h"
#include "engine/tween/tween.h"

namespace zn {
class AudioSource;
}

namespace game {

struct Creature;

class IntializeSelectedParts;

class SaveCreatureButton : public zn::Component {
 public:
  zn::Ref<IntializeSelectedParts> assembly;  // the dance now playing
  zn::Ref<zn::GameObject> savedMark;         // shown while the creature on stage is kept
  zn::Ref<zn::GameObject> keptToast;         // pops up for a moment after keeping
  zn::Ref<zn::GameObject> fullNotice;        // the gallery holds its sixty creatures
  zn::Ref<zn::GameObject> failedNotice;      // the files could not be written
  zn::Ref<zn::GameObject> CharactersPanel;   // hidden while a notice shows
  zn::Ref<zn::AudioSource> keptSound;

  // Thumbnails: the part of the stage round the creature, drawn without the interface.
  static constexpr int kThumbWidth = 300, kThumbHeight = 330;

  void Start() override;
  void Save();
  // The thumbnail of the scene now on screen, as PNG file contents; empty on failure.
  static std::string Thumbnail();

 private:
  void ShowSaved();
  static const Creature* Kept(const Creature& now);
  void ShowNotice(zn::GameObject* notice);
  void Celebrate();
  zn::Tween toast_timer_;
};

}  // namespace game

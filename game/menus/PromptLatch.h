#pragma once
// What opening and closing a prompt share: the characters behind it hide while it shows, and
// the static open flag of its kind (in GameInfo) keeps a second one from opening over it. A
// prompt destroyed while open (its scene was left) lets the flag go, so the next one can open.
#include "engine/core/object.h"

namespace game {

class PromptLatch {
 public:
  explicit PromptLatch(bool* open_flag) : open_(open_flag) {}

  // The characters hide; `self` shows unless a prompt of its kind is open. True when it opened.
  bool Open(zn::GameObject* self, zn::Ref<zn::GameObject>& characters_field, zn::GameObject* characters) {
    characters_field = zn::Ref<zn::GameObject>(characters);
    if (characters) characters->SetActive(false);
    if (!self || *open_) return false;
    self->SetActive(true);
    *open_ = mine_ = true;
    return true;
  }
  // The characters come back; `self` hides if its kind is open. True when it closed.
  bool Close(zn::GameObject* self, const zn::Ref<zn::GameObject>& characters_field) {
    if (zn::GameObject* panel = characters_field.get()) panel->SetActive(true);
    if (!self || !*open_) return false;
    self->SetActive(false);
    *open_ = mine_ = false;
    return true;
  }
  // The prompt goes with its scene: the flag no longer says it is open.
  void Release() {
    if (mine_) *open_ = false;
    mine_ = false;
  }

 private:
  bool* open_;
  bool mine_ = false;  // this prompt set the flag
};

}  // namespace game

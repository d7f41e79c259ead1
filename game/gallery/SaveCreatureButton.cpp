#include "game/gallery/SaveCreatureButton.h"

#include <SDL.h>

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/render/capture.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "engine/ui/ui_tweens.h"
#include "game/dance/IntializeSelectedParts.h"
#include "game/fitting/DanceStage.h"
#include "game/fitting/StageFit.h"
#include "game/gallery/CreatureGallery.h"
#include "game/gallery/GalleryDance.h"
#include "game/state/GameInfo.h"

namespace game {

namespace {

// The thumbnail shows the part of the stage a creature fills (stage::kFigureTop to
// kFigureBottom), as wide as the thumbnail's shape makes that.
constexpr float kStageTop = stage::kFigureTop, kStageBottom = stage::kFigureBottom;
constexpr float kViewHeight = 19.2f;  // the camera's, at a portrait screen of the reference shape

struct Framing {
  int draw_w, draw_h, left, top;
};

// A drawing of a portrait screen's shape sized so the stage part is exactly the thumbnail.
Framing ThumbnailFraming() {
  const float px_per_unit = float(SaveCreatureButton::kThumbHeight) / (kStageTop - kStageBottom);
  Framing f;
  f.draw_h = int(std::lround(kViewHeight * px_per_unit));
  f.draw_w = int(std::lround(f.draw_h * 9.0 / 16.0));
  f.left = (f.draw_w - SaveCreatureButton::kThumbWidth) / 2;
  f.top = int(std::lround(f.draw_h / 2.0 - kStageTop * px_per_unit));
  return f;
}

}  // namespace

void SaveCreatureButton::Start() {
  zn::Ref<SaveCreatureButton> self(this);
  if (auto* button = gameObject()->GetComponent<zn::Button>())
    button->onClick.AddListener([self] {
      if (self) self->Save();
    });
  if (keptToast) keptToast->SetActive(false);
  ShowSaved();
}

// The creature the dance shows, if it is kept: the one sent from the gallery (which may dance
// without a part it lost since), else one that looks the same.
const Creature* SaveCreatureButton::Kept(const Creature& now) {
  CreatureGallery& gallery = CreatureGallery::Process();
  if (GalleryDance::active && !GalleryDance::id.empty())
    if (const Creature* sent = gallery.Find(GalleryDance::id)) return sent;
  return gallery.FindSameLook(now);
}

void SaveCreatureButton::ShowSaved() {
  const int dance = assembly ? assembly->currentAnimatorIndex : 3;
  bool kept = Kept(Creature::FromGame(dance)) != nullptr;
  if (savedMark) savedMark->SetActive(kept);
}

std::string SaveCreatureButton::Thumbnail() {
  const Framing f = ThumbnailFraming();
  SDL_Surface* drawn = zn::FrameCapture::RenderAt(f.draw_w, f.draw_h, /*interface=*/false, /*supersample=*/2);
  if (!drawn) return {};
  SDL_Surface* thumb = SDL_CreateRGBSurfaceWithFormat(0, kThumbWidth, kThumbHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  std::string png;
  if (thumb) {
    SDL_Rect from{f.left, f.top, kThumbWidth, kThumbHeight};
    SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(drawn, &from, thumb, nullptr) == 0) png = zn::FrameCapture::EncodePng(thumb);
    SDL_FreeSurface(thumb);
  }
  SDL_FreeSurface(drawn);
  zn::FrameCapture::ReleaseOffscreen();
  if (png.empty()) zn::Log::Error("Gallery: no thumbnail of the dance");
  return png;
}

void SaveCreatureButton::Save() {
  CreatureGallery& gallery = CreatureGallery::Process();
  const int dance = assembly ? assembly->currentAnimatorIndex : 3;
  Creature now = Creature::FromGame(dance);
  const Creature* kept = Kept(now);
  if (!kept && gallery.Full()) {
    ShowNotice(fullNotice.get());
    return;
  }
  std::string thumbnail;
  {
    // The thumbnail frames the stage at its own place, wherever the screen's controls moved it.
    StageFit::DesignPlace unfitted(CharactersPanel ? CharactersPanel->GetComponent<StageFit>() : nullptr);
    thumbnail = Thumbnail();
  }
  bool ok = false;
  if (kept) {
    Creature again = *kept;
    again.background = now.background;
    again.dance = now.dance;
    again.savedAt = now.savedAt;
    ok = gallery.Update(again, thumbnail);
  } else {
    ok = gallery.Add(now, thumbnail).has_value();
  }
  if (!ok) {
    ShowNotice(failedNotice.get());
    return;
  }
  ShowSaved();
  Celebrate();
}

void SaveCreatureButton::ShowNotice(zn::GameObject* notice) {
  if (!notice) return;
  if (CharactersPanel) CharactersPanel->SetActive(false);
  notice->SetActive(true);
}

// A little bounce of the heart, the word that it is kept, and a chime.
void SaveCreatureButton::Celebrate() {
  transform().SetLocalScale({1, 1, 1});
  zn::DOScale(transform(), {1.25f, 1.25f, 1}, 0.12f)
      .SetEase(zn::Ease::OutQuad)
      .SetLoops(2, zn::LoopType::Yoyo);
  if (keptSound && GameInfo::SoundAcikKapaliBilgisi == 1) keptSound->Play();
  zn::GameObject* toast = keptToast.get();
  if (!toast) return;
  zn::PopNotice(*toast, 1.6f, toast_timer_);
}

}  // namespace game

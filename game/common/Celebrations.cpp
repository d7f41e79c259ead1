/*
 * Attaches and plays sounds that may be absent, and throws sparkles at the centre of an interface
 * object on its outermost canvas. Failure travels as null: a missing clip gives no source, which
 * Play accepts, and an object without a rectangle gives no canvas and so no burst.
 */
#include "game/common/Celebrations.h"

#include "engine/ads/mobile_ads.h"
#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "engine/ui/burst.h"
#include "engine/ui/rect_transform.h"
#include "game/state/GameInfo.h"

namespace game::celebrations {

bool InView() { return zn::AdNetwork::Shown() == nullptr; }

zn::AudioSource* AddSound(zn::GameObject* host, std::string_view clip) {
  // Checked before the component is added, so that a missing clip leaves nothing behind on the
  // host.
  if (!host || zn::Resources::FileFor(clip, ".ogg").empty()) return nullptr;
  auto* source = host->AddComponent<zn::AudioSource>();
  source->playOnAwake = false;
  // Two celebrations can sound at once over a song (the cheer and the coins at the dance's
  // start): together they stay under full scale.
  source->volume = kVolume;
  source->SetClip(clip);
  return source;
}

void Play(zn::AudioSource* sound) {
  if (sound && GameInfo::SoundAcikKapaliBilgisi == 1) sound->Play();
}

zn::Transform* CanvasOf(zn::GameObject* target, zn::Vec2* centre) {
  auto* rect = target ? target->GetComponent<zn::RectTransform>() : nullptr;
  if (!rect) return nullptr;
  zn::RectTransform* root = rect;
  while (zn::RectTransform* up = root->parentRect()) root = up;
  // The centre is written only once a canvas is found, so callers test the returned pointer before
  // using it.
  if (centre) {
    zn::Vec3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre wherever the pivot
    // lies; the root's inverse matrix then takes it from world to canvas units.
    zn::Vec3 mid{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0};
    zn::Vec3 local = root->transform().WorldMatrix().Inverse().Apply(mid);
    *centre = {local.x, local.y};
  }
  return &root->transform();
}

zn::Burst* SparklesOver(zn::GameObject* target, int count) {
  zn::Vec2 centre;
  zn::Transform* canvas = CanvasOf(target, &centre);
  if (!canvas) return nullptr;
  zn::Burst* burst = zn::Burst::Spawn(canvas, centre);
  if (zn::Resources::FileFor("UI/sparkle", ".png").size()) burst->sprites = {zn::Resources::LoadSprite("UI/sparkle")};
  burst->colors = {{1, 0.85f, 0.25f, 1}, {1, 1, 1, 1}, {1, 0.6f, 0.8f, 1}, {0.55f, 0.9f, 1, 1}};
  burst->count = count;
  burst->speed = 1300;
  burst->size = 90;
  burst->lifetime = 1.1f;
  burst->seed = uint32_t(zn::Time::frameCount) + 17;
  return burst;
}

}  // namespace game::celebrations

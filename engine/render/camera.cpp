/*
 * Converts between world units and screen pixels for a camera, or for a default one at the origin
 * when given null. Both directions take their centre and scale from ViewOf, which keeps them exact
 * inverses apart from rounding. The scale is worked out on each call, so a resized screen takes
 * effect at once.
 */
#include "engine/render/camera.h"

#include "engine/core/scene.h"
#include "engine/services/screen.h"

namespace zn {
namespace {

struct View {
  Vec2 center;
  float ppu;
};

View ViewOf(const Camera* cam) {
  float size = ViewHalfHeight(cam);
  Vec3 p = cam && cam->gameObject() ? cam->transform().position() : Vec3{};
  // The full height is twice the half height: 1920 pixels over 2 * 9.6 units give 100 pixels per
  // unit.
  return {{p.x, p.y}, float(Screen::height()) / (2 * size)};
}

}  // namespace

float ViewHalfHeight(const Camera* cam) {
  // A size of zero or less would break the division in ViewOf, so it falls back to the default.
  float size = cam && cam->orthographicSize > 0 ? cam->orthographicSize : 9.6f;
  if (cam && !cam->growOnTallScreens) return size;
  // The interface is laid out for the reference shape: past that shape it fits the width.
  Vec2 ref = Screen::referenceSize();
  // Above 1 when the screen is taller in shape than the reference. With a 1080 x 1920 reference,
  // 1080 x 2400 gives 1.25: a half height of 9.6 becomes 12, and the scale stays at 100 pixels per
  // unit.
  float tallness = float(Screen::height()) * ref.x / (float(Screen::width()) * ref.y);
  return tallness > 1 ? size * tallness : size;
}

Vec3 WorldToScreen(const Camera* cam, Vec3 world) {
  View v = ViewOf(cam);
  return {(world.x - v.center.x) * v.ppu + Screen::width() * 0.5f, (world.y - v.center.y) * v.ppu + Screen::height() * 0.5f,
          world.z};
}

Vec3 ScreenToWorld(const Camera* cam, Vec3 screen) {
  View v = ViewOf(cam);
  return {(screen.x - Screen::width() * 0.5f) / v.ppu + v.center.x, (screen.y - Screen::height() * 0.5f) / v.ppu + v.center.y,
          screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToScreen(this, world); }
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ScreenToWorld(this, screen); }
float Camera::PixelsPerUnit() const { return ViewOf(this).ppu; }
Vec3 Camera::DefaultWorldToScreen(Vec3 world) { return WorldToScreen(nullptr, world); }
Vec3 Camera::DefaultScreenToWorld(Vec3 screen) { return ScreenToWorld(nullptr, screen); }

Camera* Camera::main() {
  Scene* scene = SceneManager::Active();
  if (!scene) return nullptr;
  // Roots are searched in scene order, so with several enabled cameras the earliest root's wins.
  for (const auto& root : scene->roots())
    for (Camera* c : root->GetComponentsInChildren<Camera>())
      if (c->enabled()) return c;
  return nullptr;
}

}  // namespace zn

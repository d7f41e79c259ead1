#include "engine/render/camera.h"

#include "engine/core/scene.h"
#include "engine/services/screen.h"

namespace zn {
namespace {

struct View {
  Vec2 center;
  float ppu;
  Vec2 screen_center;  // where the camera's centre falls: the middle of the safe area
};

View ViewOf(const Camera* cam) {
  float size = ViewHalfHeight(cam);
  Vec3 p = cam && cam->gameObject() ? cam->transform().position() : Vec3{};
  Rect safe = Screen::safeArea();
  return {{p.x, p.y}, safe.height / (2 * size), {safe.x + safe.width * 0.5f, safe.y + safe.height * 0.5f}};
}

}  // namespace

float ViewHalfHeight(const Camera* cam) {
  float size = cam && cam->orthographicSize > 0 ? cam->orthographicSize : 9.6f;
  if (cam && !cam->growOnTallScreens) return size;
  // The interface is laid out for the reference shape: past that shape it fits the width. The
  // view is the safe area: what the system keeps at the edges shows only the backgrounds.
  Vec2 ref = Screen::referenceSize();
  Rect safe = Screen::safeArea();
  float tallness = safe.height * ref.x / (safe.width * ref.y);
  return tallness > 1 ? size * tallness : size;
}

Vec3 WorldToScreen(const Camera* cam, Vec3 world) {
  View v = ViewOf(cam);
  return {(world.x - v.center.x) * v.ppu + v.screen_center.x, (world.y - v.center.y) * v.ppu + v.screen_center.y,
          world.z};
}

Vec3 ScreenToWorld(const Camera* cam, Vec3 screen) {
  View v = ViewOf(cam);
  return {(screen.x - v.screen_center.x) / v.ppu + v.center.x, (screen.y - v.screen_center.y) / v.ppu + v.center.y,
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

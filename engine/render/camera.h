#pragma once
// The orthographic camera: world units to screen pixels (origin lower-left, y up) and back.
#include "engine/core/object.h"

namespace zn {

class Camera : public Component {
 public:
  // Half the visible height in world units on a screen of the reference shape or wider.
  float orthographicSize = 9.6f;
  // On screens taller than the reference shape the view grows in height, so world sprites keep
  // their size against the interface (which fits the screen's width there).
  bool growOnTallScreens = true;
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};

  Vec3 WorldToScreenPoint(Vec3 world) const;
  // z passes through (an orthographic camera has no depth to add).
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  float PixelsPerUnit() const;

  // The first enabled camera on an active object of the loaded scene, or nullptr.
  static Camera* main();
  // The same maps for a camera at the origin with the default size (no camera in the scene).
  static Vec3 DefaultWorldToScreen(Vec3 world);
  static Vec3 DefaultScreenToWorld(Vec3 screen);
};

// Half the visible height in world units for this screen (the default camera when null).
float ViewHalfHeight(const Camera* cam);

// Screen-to-world maps of a camera, or of the default camera when it is null.
Vec3 WorldToScreen(const Camera* cam, Vec3 world);
Vec3 ScreenToWorld(const Camera* cam, Vec3 screen);

}  // namespace zn

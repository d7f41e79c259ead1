#pragma once
// Pointer routing. Platform events (the window's mouse, the scenario runner's taps) are queued
// and dispatched once a frame, before Update, after a layout pass: overlays first, then
// the top-most UI element that takes pointer events, then 2D colliders through the camera,
// then canvases drawn behind the world.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/pointer.h"

namespace zn {

enum class PointerKind { Down, Move, Up };

struct PointerEvent {
  PointerKind kind;
  Vec2 position;  // screen pixels, lower-left origin
};

class EventSystem {
 public:
  // Queues an event for the next frame's pointer dispatch.
  static void Push(PointerKind kind, Vec2 screen);
  // Layout, then every queued event in order (the frame does this before Update).
  static void ProcessPending();
  // Forgets the queue and any press in progress (new process, tests).
  static void Reset();

  struct Hit {
    GameObject* object = nullptr;
    bool world = false;  // a collider, not a UI element
  };
  // What a press at this point would land on (overlays aside).
  static Hit Raycast(Vec2 screen);
  static bool OverlayAt(Vec2 screen);
  // Whether a press is being held, and on what.
  static GameObject* PressedObject();
  static bool Dragging();
  // Movement before a press turns into a drag, in canvas units.
  static constexpr float kDragThreshold = 10;
};

}  // namespace zn

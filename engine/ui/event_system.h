#pragma once
// Pointer routing. Platform events (the window's mouse, the scenario runner's taps) are queued
// and dispatched once a frame, before Update, after a layout pass: overlays first, then
// the top-most UI element that takes pointer events, then 2D colliders through the camera,
// then canvases drawn behind the world.
//
// Several fingers: the finger that comes down while no other is down makes the press, and only
// its own release can tap. A finger that comes down while another is held presses nothing; if
// it and the press's finger are both on an object that takes gestures (pointer.h), the two make
// a gesture of it, and the press neither drags nor taps from then on. The mouse is one finger
// of its own.
#include <vector>

#include "engine/core/object.h"
#include "engine/ui/pointer.h"

namespace zn {

enum class PointerKind { Down, Move, Up };

// Fingers are numbered from 0 to kMostFingers - 1; the mouse has an id of its own.
inline constexpr int kMousePointer = -1;
inline constexpr int kMostFingers = 10;

struct PointerEvent {
  PointerKind kind;
  Vec2 position;  // screen pixels, lower-left origin
  int pointer = kMousePointer;
};

class EventSystem {
 public:
  // Queues an event for the next frame's pointer dispatch.
  static void Push(PointerKind kind, Vec2 screen, int pointer = kMousePointer);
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
  // Whether a gesture is on (from its second finger down to its last finger up).
  static bool GestureActive();
  // The object that would take a gesture of fingers at this point (overlays take none).
  static GameObject* GestureHandlerAt(Vec2 screen);
  // Movement before a press turns into a drag, in canvas units.
  static constexpr float kDragThreshold = 10;
};

}  // namespace zn

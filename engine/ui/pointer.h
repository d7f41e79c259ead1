#pragma once
// Pointer events for UI elements and 2D colliders. Components implement the handler
// interfaces; PointerListeners adds handlers at run time. An event goes to the nearest object,
// from the one hit up through its ancestors, that handles it.
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace zn {

class Camera;

struct PointerEventData {
  Vec2 position;       // screen pixels, lower-left origin
  Vec2 delta;          // since the previous event
  Vec2 pressPosition;  // where the press started
  const Camera* pressEventCamera = nullptr;
  const Camera* enterEventCamera = nullptr;
  bool dragging = false;
  GameObject* pointerPress = nullptr;  // the object that took the press
  // On a release: it came up over the object that took the press, and no drag took the press
  // over. Pointer-up handlers that act as a tap test it, so a press that slides off does
  // nothing, as on phones.
  bool releasedOnTarget = false;
  int pointerId = -1;  // the finger (0 to 9) or the mouse (-1) that made the press
};

// Two fingers on one object: a pinch, a twist, and the finger left when one of them lifts.
struct GestureEventData {
  int fingers = 2;      // on the gesture now: 2, or 1 after one of them lifted
  bool newPair = false;  // a pair just formed: scale and angle start again from 1 and 0
  float scale = 1;      // with two fingers: their span against the span when the pair formed
  float angle = 0;      // with two fingers: degrees turned anticlockwise since the pair formed
  Vec2 centre;          // screen pixels: between the two fingers, or the finger left
  Vec2 pan;             // how far the centre moved since the previous event
};

// A gesture goes to the nearest object, from the one under both fingers up through its
// ancestors, that handles it; a 2D collider lets it through to the interface drawn behind the
// world. From its beginning to the lifting of its last finger it is one gesture: the press the
// first finger made neither drags nor taps meanwhile.
class IGestureHandler {
 public:
  virtual ~IGestureHandler() = default;
  virtual void OnGestureBegin(const GestureEventData& e) = 0;
  virtual void OnGesture(const GestureEventData& e) = 0;
  virtual void OnGestureEnd(const GestureEventData& e) = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

// Listeners added from code. An object with a listener of a kind handles that kind.
class PointerListeners : public Component,
                         public IPointerDownHandler,
                         public IPointerUpHandler,
                         public IPointerClickHandler,
                         public IDragHandler {
 public:
  using Fn = std::function<void(const PointerEventData&)>;
  void AddPointerDown(Fn fn) { down_.push_back(std::move(fn)); }
  void AddPointerUp(Fn fn) { up_.push_back(std::move(fn)); }
  void AddDrag(Fn fn) { drag_.push_back(std::move(fn)); }
  void AddClick(Fn fn) { click_.push_back(std::move(fn)); }
  void RemoveAll() { down_.clear(), up_.clear(), drag_.clear(), click_.clear(); }

  bool Handles(const std::type_info& kind) const;
  void OnPointerDown(const PointerEventData& e) override { Run(down_, e); }
  void OnPointerUp(const PointerEventData& e) override { Run(up_, e); }
  void OnPointerClick(const PointerEventData& e) override { Run(click_, e); }
  void OnDrag(const PointerEventData& e) override { Run(drag_, e); }

 private:
  static void Run(const std::vector<Fn>& fns, const PointerEventData& e) {
    auto copy = fns;  // a listener may add listeners
    for (auto& f : copy) f(e);
  }
  std::vector<Fn> down_, up_, drag_, click_;
};

}  // namespace zn

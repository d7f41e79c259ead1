#pragma once
// Two fingers read as a change of size and of turn: how far apart they are against how far apart
// they were when the pair formed, and how far the line from the first to the second has turned
// since then (anticlockwise positive, in screen pixels with y up). The turn is followed move by
// move, so it carries on past half a turn without jumping back.
#include "engine/core/math.h"

namespace zn {

class TwoFingerGesture {
 public:
  // Fingers closer than this (screen pixels) give no size or turn: a pair that formed or came
  // that close keeps the last size and turn it gave.
  static constexpr float kSmallestSpan = 4;

  void Begin(Vec2 first, Vec2 second);
  void Move(Vec2 first, Vec2 second);

  // The span now against the span at Begin (1 at Begin).
  float scale() const { return scale_; }
  // Degrees turned since Begin.
  float angle() const { return angle_; }
  // Halfway between the fingers.
  Vec2 centre() const { return centre_; }

  // The turn from direction a to direction b, in degrees from -180 to 180.
  static float TurnBetween(Vec2 a, Vec2 b);

 private:
  Vec2 last_span_{};  // second minus first at the last move that could be measured
  float begin_length_ = 0;
  float scale_ = 1, angle_ = 0;
  Vec2 centre_{};
};

}  // namespace zn

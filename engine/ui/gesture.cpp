/*
 * Measures how two fingers have spread and turned since their pair formed, comparing each new span
 * with the first for size and with the previous one for turn.
 */
#include "engine/ui/gesture.h"

#include <cmath>
#include <numbers>

namespace zn {

float TwoFingerGesture::TurnBetween(Vec2 a, Vec2 b) {
  const float cross = a.x * b.y - a.y * b.x, dot = a.x * b.x + a.y * b.y;
  return std::atan2(cross, dot) * 180.f / std::numbers::pi_v<float>;
}

void TwoFingerGesture::Begin(Vec2 first, Vec2 second) {
  last_span_ = second - first;
  begin_length_ = last_span_.Length();
  scale_ = 1;
  angle_ = 0;
  centre_ = (first + second) * 0.5f;
}

void TwoFingerGesture::Move(Vec2 first, Vec2 second) {
  centre_ = (first + second) * 0.5f;
  const Vec2 span = second - first;
  const float length = span.Length();
  if (length < kSmallestSpan) return;
  if (begin_length_ < kSmallestSpan) {
    // The pair formed with the fingers on top of each other: measure from here.
    Begin(first, second);
    return;
  }
  // Adding small turns lets the angle pass 180: going from 170 to -170 degrees adds 20 and gives
  // 190.
  if (last_span_.Length() >= kSmallestSpan) angle_ += TurnBetween(last_span_, span);
  last_span_ = span;
  scale_ = length / begin_length_;
}

}  // namespace zn

/*
 * Turns linear progress into eased progress with closed-form curves and converts between curves
 * and their names. Evaluate is a pure function: it settles both ends first, then picks one formula
 * in a switch, leaning on the small power and bounce helpers. The name functions scan one constant
 * table, so a new curve needs an enum value, a table row and a switch case. There is no mutable
 * state here.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace zn {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// The size must equal the number of rows, because surplus slots would be zero-filled and read as
// further Linear entries. EaseName returns views into these literals, so they stay valid for the
// whole run.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},         {Ease::OutQuad, "OutQuad"},         {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},       {Ease::OutQuart, "OutQuart"},       {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},         {Ease::OutExpo, "OutExpo"},         {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},   {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},         {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},     {Ease::OutBounce, "OutBounce"},     {Ease::InOutBounce, "InOutBounce"},
}};

float PowIn(float t, int n) { return std::pow(t, float(n)); }
float PowOut(float t, int n) { return 1 - std::pow(1 - t, float(n)); }
float PowInOut(float t, int n) {
  // Both halves meet at 0.5: with n = 2, 2 * 0.25 gives 0.5 on the left and 1 - 1 / 2 gives 0.5 on
  // the right.
  return t < 0.5f ? std::pow(2.f, float(n - 1)) * std::pow(t, float(n)) : 1 - std::pow(-2 * t + 2, float(n)) / 2;
}

// Four parabolas of equal steepness, each shifted to the middle of its own span and raised so that
// neighbours meet at 1. At t = 1 / 2.75 the first gives 1, and the second gives 0.25 + 0.75 = 1
// before dipping to 0.75.
float OutBounce(float t) {
  constexpr float n1 = 7.5625f, d1 = 2.75f;
  if (t < 1 / d1) return n1 * t * t;
  if (t < 2 / d1) {
    t -= 1.5f / d1;
    return n1 * t * t + 0.75f;
  }
  if (t < 2.5f / d1) {
    t -= 2.25f / d1;
    return n1 * t * t + 0.9375f;
  }
  t -= 2.625f / d1;
  return n1 * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  // Out-of-range progress is clamped, and the ends are returned exactly because some formulas miss
  // them: InExpo at 0 would give 2^-10, not 0.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // c3 is c1 + 1 so that InBack reaches c3 - c1 = 1 at t = 1.
  constexpr float c1 = kBackOvershoot, c2 = c1 * 1.525f, c3 = c1 + 1;
  constexpr float c4 = 2 * kPi / 3, c5 = 2 * kPi / 4.5f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return PowIn(t, 2);
    case Ease::OutQuad: return PowOut(t, 2);
    case Ease::InOutQuad: return PowInOut(t, 2);
    case Ease::InCubic: return PowIn(t, 3);
    case Ease::OutCubic: return PowOut(t, 3);
    case Ease::InOutCubic: return PowInOut(t, 3);
    case Ease::InQuart: return PowIn(t, 4);
    case Ease::OutQuart: return PowOut(t, 4);
    case Ease::InOutQuart: return PowInOut(t, 4);
    case Ease::InQuint: return PowIn(t, 5);
    case Ease::OutQuint: return PowOut(t, 5);
    case Ease::InOutQuint: return PowInOut(t, 5);
    case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2 : (2 - std::pow(2.f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
    case Ease::InElastic: return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c4);
    case Ease::OutElastic: return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
    case Ease::InOutElastic:
      // At t = 0.5 the sine argument is -1.125 * c5, a quarter turn back, so both branches give
      // 0.5.
      return t < 0.5f ? -(std::pow(2.f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c5)) / 2
                      : std::pow(2.f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c5) / 2 + 1;
    case Ease::InBack: return c3 * t * t * t - c1 * t * t;
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
    case Ease::InOutBack: {
      float u = 2 * t;
      if (t < 0.5f) return u * u * ((c2 + 1) * u - c2) / 2;
      u -= 2;
      return (u * u * ((c2 + 1) * u + c2) + 2) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enum, which then behaves as Linear.
  return t;
}

bool TryEaseFromName(std::string_view name, Ease& out) {
  for (const auto& [ease, n] : kNames)
    if (n == name) {
      out = ease;
      return true;
    }
  return false;
}

Ease EaseFromName(std::string_view name) {
  // TryEaseFromName writes only on a match, so this initial value is the fallback.
  Ease e = kDefaultEase;
  if (!TryEaseFromName(name, e)) Log::Error("Tween: unknown ease '" + std::string(name) + "', using OutQuad");
  return e;
}

std::string_view EaseName(Ease ease) {
  for (const auto& [e, n] : kNames)
    if (e == ease) return n;
  return "Linear";
}

}  // namespace zn

#pragma once
// Easing curves by their usual names. Evaluate maps progress in [0, 1] to eased progress;
// 0 and 1 map exactly onto themselves (Back and Elastic overshoot in between).
#include <string_view>

namespace zn {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;
constexpr float kBackOvershoot = 1.70158f;

float Evaluate(Ease ease, float t);

// "OutBack" -> Ease::OutBack. An unknown name logs an error and gives the default ease.
Ease EaseFromName(std::string_view name);
// False for an unknown name (out is left alone).
bool TryEaseFromName(std::string_view name, Ease& out);
std::string_view EaseName(Ease ease);

}  // namespace zn

#pragma once
// Tween shortcuts for interface widgets: colour and opacity of images and labels, anchored
// positions of rectangles.
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace zn {

Tween DOColor(Graphic& graphic, Color end, float duration);
// Opacity only; the colour's other channels stay as they are.
Tween DOFade(Graphic& graphic, float alpha, float duration);
Tween DOAnchorPos(RectTransform& rect, Vec2 end, float duration);
Tween DOAnchorPosX(RectTransform& rect, float x, float duration);

}  // namespace zn

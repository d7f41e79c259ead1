#pragma once
// Tween shortcuts for interface widgets: colour and opacity of images and labels, anchored
// positions of rectangles, and a notice that pops in and goes.
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace zn {

Tween DOColor(Graphic& graphic, Color end, float duration);
// Opacity only; the colour's other channels stay as they are.
Tween DOFade(Graphic& graphic, float alpha, float duration);
Tween DOAnchorPos(RectTransform& rect, Vec2 end, float duration);
Tween DOAnchorPosX(RectTransform& rect, float x, float duration);

// A short notice ("Saved!") shown for `seconds`: it pops in from 0.6 of its size with a bounce,
// then goes. `timer` holds its going, so a second call shows it for its own full time.
void PopNotice(GameObject& notice, float seconds, Tween& timer);

}  // namespace zn

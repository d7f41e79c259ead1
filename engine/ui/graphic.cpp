#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"

namespace zn {

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite) return;
  float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
  rt->SetSizeDelta({sprite->rect.width / m, sprite->rect.height / m});
}

void Image::Placement(Rect rect, Rect* dst, Rect* src) const {
  *dst = rect;
  *src = sprite ? sprite->rect : Rect{0, 0, 1, 1};
  if (!sprite || type != Type::Simple || src->width <= 0 || src->height <= 0 || rect.width <= 0 || rect.height <= 0) return;
  float picture = src->width / src->height, box = rect.width / rect.height;
  if (cover) {
    // Keep the middle of the picture: crop the sides of a wide one, top and bottom of a tall one.
    if (box > picture) {
      float h = src->width / box;
      *src = {src->x, src->y + (src->height - h) * 0.5f, src->width, h};
    } else {
      float w = src->height * box;
      *src = {src->x + (src->width - w) * 0.5f, src->y, w, src->height};
    }
  } else if (preserveAspect) {
    if (box > picture) {
      float w = rect.height * picture;
      *dst = {rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height};
    } else {
      float h = rect.width / picture;
      *dst = {rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h};
    }
  }
}

}  // namespace zn

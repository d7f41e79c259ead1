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

}  // namespace zn

/*
 * Animates widgets by giving Tweens::To a getter and a setter for one property, with a Ref to the
 * widget whose raw pointer those lambdas hold.
 */
#include "engine/ui/ui_tweens.h"

namespace zn {

Tween DOColor(Graphic& graphic, Color end, float duration) {
  Graphic* g = &graphic;
  return Tweens::To<Color>(Ref<Object>(g), [g] { return g->color; }, [g](Color c) { g->color = c; }, end, duration);
}

Tween DOFade(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return Tweens::To<float>(
      Ref<Object>(g), [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, duration);
}

Tween DOAnchorPos(RectTransform& rect, Vec2 end, float duration) {
  RectTransform* r = &rect;
  return Tweens::To<Vec2>(
      Ref<Object>(r), [r] { return r->anchoredPosition(); }, [r](Vec2 v) { r->SetAnchoredPosition(v); }, end,
      duration);
}

Tween DOAnchorPosX(RectTransform& rect, float x, float duration) {
  RectTransform* r = &rect;
  // The setter reads y afresh at each step, so a change made to y meanwhile is kept.
  return Tweens::To<float>(
      Ref<Object>(r), [r] { return r->anchoredPosition().x; },
      [r](float v) { r->SetAnchoredPosition({v, r->anchoredPosition().y}); }, x, duration);
}

void PopNotice(GameObject& notice, float seconds, Tween& timer) {
  notice.SetActive(true);
  notice.transform().SetLocalScale({0.6f, 0.6f, 1});
  DOScale(notice.transform(), {1, 1, 1}, 0.25f).SetEase(Ease::OutBack);
  Ref<GameObject> ref(&notice);
  // Otherwise a notice shown for 2 s and again at 1.5 s would be hidden at 2 s, not 3.5 s.
  timer.Kill();
  // The Ref lets the call skip a notice destroyed in the meantime.
  timer = Tweens::DelayedCall(seconds, [ref] {
    if (ref) ref->SetActive(false);
  });
}

}  // namespace zn

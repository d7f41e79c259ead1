// The widget tween shortcuts drive the widget's own values and stop with it.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/ui_tweens.h"

using namespace zn;

TEST(UiTweens, FadeKeepsTheColourAndAnchoredXKeepsY) {
  SceneManager::ClearRegistry();
  auto frames = [](int n) {
    for (int i = 0; i < n; ++i) {
      Time::Advance(Time::kFixedStep);
      Tweens::Step(Time::deltaTime, Time::unscaledDeltaTime);
      SceneManager::EndOfFrame();
    }
  };
  SceneManager::Register("T", [] {});
  SceneManager::LoadImmediately("T");
  auto* go = GameObject::Create("hint");
  auto* rect = go->AddComponent<RectTransform>();
  auto* text = go->AddComponent<Text>();
  text->color = {0.2f, 0.4f, 0.6f, 0};
  rect->SetAnchoredPosition({0, -400});
  DOFade(*text, 1, 1.0f).SetEase(Ease::Linear);
  DOAnchorPosX(*rect, 60, 1.0f).SetEase(Ease::Linear);
  frames(31);  // the first frame reads the start
  EXPECT_NEAR(text->color.a, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(text->color.r, 0.2f);
  EXPECT_NEAR(rect->anchoredPosition().x, 30, 1.5f);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -400);
  Destroy(go);
  frames(60);  // nothing to write to: ends silently
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  SceneManager::ClearRegistry();
  Tweens::Reset();
}

/*
 * Checks that a slider keeps its value within its range, reports real changes once, and turns
 * pointer positions on its track into values. The fixture builds a slider 800 units wide with the
 * range 0.35 to 1.65 and collects each reported value in a list. The tests then compare both the
 * held value and the length of that list, so a needless notification fails as well as a missing
 * one.
 */
#include <vector>

#include "engine/ui/widgets.h"
#include "tests/ui/ui_fixture.h"

namespace zn::testing_ui {
namespace {

class SliderTest : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    go = Ui("Slider", {540, 960}, {800, 60});
    slider = go->AddComponent<Slider>();
    slider->SetMinValue(0.35f);
    slider->SetMaxValue(1.65f);
    slider->SetValue(1);
    // Added last, so the changes made during setup are not in the list when a test starts.
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
  }
  GameObject* go = nullptr;
  Slider* slider = nullptr;
  std::vector<float> heard;
};

TEST_F(SliderTest, SetValueClampsAndNotifiesOnlyOnChange) {
  struct Step {
    float set, held;
    bool notified;
  };
  const Step steps[] = {
      {1.0f, 1.0f, false},    // the value it already holds
      {1.4f, 1.4f, true},
      {5.0f, 1.65f, true},    // clamped to the top
      {2.0f, 1.65f, false},   // clamps to what it holds: no news
      {-3.0f, 0.35f, true},
      {0.35f, 0.35f, false},
  };
  for (const Step& s : steps) {
    size_t before = heard.size();
    slider->SetValue(s.set);
    EXPECT_FLOAT_EQ(slider->value(), s.held) << "set " << s.set;
    EXPECT_EQ(heard.size() - before, s.notified ? 1u : 0u) << "set " << s.set;
    if (s.notified) {
      EXPECT_FLOAT_EQ(heard.back(), s.held);
    }
  }
}

TEST_F(SliderTest, NarrowingTheRangeReclampsTheValue) {
  slider->SetValue(1.6f);
  heard.clear();
  // Lowering the maximum pulls 1.6 down to 1.2 and reports it like any other change.
  slider->SetMaxValue(1.2f);
  EXPECT_FLOAT_EQ(slider->value(), 1.2f);
  EXPECT_EQ(heard, std::vector<float>{1.2f});
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_EQ(heard.size(), 1u);
}

TEST_F(SliderTest, PressingAndDraggingTheTrackSetsTheValue) {
  // The track spans canvas x 140..940.
  Press(PointerKind::Down, {140 + 800 * 0.25f, 960});
  // The press at x 340 is a quarter of the way along, which gives 0.35 + 1.3 * 0.25 = 0.675.
  EXPECT_NEAR(slider->value(), 0.35f + 1.3f * 0.25f, 1e-4f);
  Press(PointerKind::Move, {940 + 300, 960});  // beyond the end
  EXPECT_FLOAT_EQ(slider->value(), 1.65f);
  Press(PointerKind::Up, {940 + 300, 960});
  // One entry for the press and one for the move; the release adds none.
  EXPECT_EQ(heard.size(), 2u);

  slider->interactable = false;
  // The left end would set 0.35 if the slider still reacted.
  Tap({140, 960});
  EXPECT_FLOAT_EQ(slider->value(), 1.65f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValue) {
  GameObject* fill = Ui("Fill", {0, 0}, {0, 0}, &go->transform());
  GameObject* handle = Ui("Handle", {0, 0}, {40, 0}, &go->transform());
  slider->fillRect = Ref<RectTransform>(fill->GetComponent<RectTransform>());
  slider->handleRect = Ref<RectTransform>(handle->GetComponent<RectTransform>());
  fill->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
  fill->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
  // This is 1.325, three quarters of the range, so the fill should end 600 units into the track,
  // at canvas x 740.
  slider->SetValue(0.35f + 1.3f * 0.75f);
  LayoutAll();
  Vec3 c[4];
  fill->GetComponent<RectTransform>()->GetWorldCorners(c);
  Vec2 right = RectTransformUtility::WorldToScreenPoint(nullptr, c[2]);
  EXPECT_NEAR(ScreenToCanvas(right).x, 140 + 600, 0.5f);
  // The fill was created with zero size, so a height of 60 shows that the slider stretched it to
  // the track's height.
  EXPECT_NEAR(fill->GetComponent<RectTransform>()->rect().height, 60, 1e-3f);
}

}  // namespace
}  // namespace zn::testing_ui

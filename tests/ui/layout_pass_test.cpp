// The interface's walks over the scene, the layout pass and the drawing of a canvas: parents
// before children, each object's enabled controllers or graphics in order, and what one of them
// changes while the walk runs (objects made, switched on or off) seen exactly where a walk over
// the live scene would see it.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/capture.h"
#include "tests/ui/ui_fixture.h"

namespace zn::testing_ui {
namespace {

std::vector<std::string> g_laid;

struct Recorded : Component, ILayoutController {
  std::string tag;
  std::function<void()> once;  // run at the first layout only
  explicit Recorded(std::string t) : tag(std::move(t)) {}
  void OnLayout() override {
    g_laid.push_back(tag);
    if (once) std::exchange(once, nullptr)();
  }
};

class LayoutPass : public UiScene {
 protected:
  Recorded* Laid(const std::string& name, Transform* parent = nullptr) {
    return Ui(name, {100, 100}, {50, 50}, parent)->AddComponent<Recorded>(name);
  }
  static std::vector<std::string> Pass() {
    g_laid.clear();
    LayoutAll();
    return g_laid;
  }
};

TEST_F(LayoutPass, ChangesMadeByControllersDuringThePassAreSeenWhereTheWalkReachesThem) {
  Recorded* a = Laid("a");
  Recorded* b = Laid("b");
  b->gameObject()->SetActive(false);
  Recorded* c = Laid("c");
  Recorded* d = Laid("d");
  Pass();  // a quiet pass first, so that the scene is known before it changes
  a->once = [&] { Laid("a1", &a->transform()); };  // a child made by its parent's layout
  c->once = [&] {
    b->gameObject()->SetActive(true);   // already passed: laid out from the next pass on
    d->gameObject()->SetActive(false);  // not reached yet: skipped in this pass
  };
  EXPECT_EQ(Pass(), (std::vector<std::string>{"a", "a1", "c"}));
  EXPECT_EQ(Pass(), (std::vector<std::string>{"a", "a1", "b", "c"}));
}

TEST_F(LayoutPass, SwitchingObjectsAndControllersBetweenPassesIsFollowed) {
  Recorded* a = Laid("a");
  Recorded* a1 = Laid("a1", &a->transform());
  Recorded* b = Laid("b");
  EXPECT_EQ(Pass(), (std::vector<std::string>{"a", "a1", "b"}));
  a->gameObject()->SetActive(false);
  EXPECT_EQ(Pass(), (std::vector<std::string>{"b"}));
  a->gameObject()->SetActive(true);
  a1->SetEnabled(false);
  EXPECT_EQ(Pass(), (std::vector<std::string>{"a", "b"}));
  b->transform().SetParent(&a1->transform(), false);
  EXPECT_EQ(Pass(), (std::vector<std::string>{"a", "b"}));
  a1->SetEnabled(true);
  Laid("c");
  EXPECT_EQ(Pass(), (std::vector<std::string>{"a", "a1", "b", "c"}));
  a->transform().SetAsLastSibling();
  EXPECT_EQ(Pass(), (std::vector<std::string>{"c", "a", "a1", "b"}));
}

TEST_F(LayoutPass, ARectangleFollowsItsParentWhenTheParentChangesBetweenPasses) {
  GameObject* box = Ui("box", {540, 960}, {400, 400});
  GameObject* inner = GameObject::Create("inner", &box->transform());
  auto* rt = inner->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  LayoutAll();
  EXPECT_NEAR(rt->rect().width, 400, 1e-3f);
  GameObject* wide = Ui("wide", {540, 960}, {800, 100});
  inner->transform().SetParent(&wide->transform(), false);
  LayoutAll();
  EXPECT_NEAR(rt->rect().width, 800, 1e-3f);
  EXPECT_NEAR(rt->rect().height, 100, 1e-3f);
  Destroy(wide->GetComponent<RectTransform>());
  SceneManager::FlushDestroyed();
  LayoutAll();
  EXPECT_EQ(rt->parentRect(), nullptr);
  EXPECT_NEAR(rt->rect().width, 0, 1e-3f);  // no parent rectangle: its own size, 0 by 0
}

std::vector<std::string> g_drawn;

struct Drawn : Graphic {
  std::string tag;
  std::function<void()> once;  // run at the first drawing only
  explicit Drawn(std::string t) : tag(std::move(t)) {}
  void Draw(SceneRenderer&, const Affine2D&, Rect) override {
    g_drawn.push_back(tag);
    if (once) std::exchange(once, nullptr)();
  }
};

class DrawWalk : public UiScene {
 protected:
  Drawn* Shown(const std::string& name, Transform* parent = nullptr) {
    return Ui(name, {100, 100}, {50, 50}, parent)->AddComponent<Drawn>(name);
  }
  std::vector<std::string> Draw() {
    g_drawn.clear();
    frame_.Render();
    return g_drawn;
  }
  SoftwareFrame frame_;
};

TEST_F(DrawWalk, ChangesMadeByGraphicsWhileDrawingAreSeenWhereTheWalkReachesThem) {
  Drawn* a = Shown("a");
  Drawn* b = Shown("b");
  b->gameObject()->SetActive(false);
  Drawn* c = Shown("c");
  Drawn* d = Shown("d");
  EXPECT_EQ(Draw(), (std::vector<std::string>{"a", "c", "d"}));
  a->once = [&] { Shown("a1", &a->transform()); };
  c->once = [&] {
    b->gameObject()->SetActive(true);
    d->gameObject()->SetActive(false);
  };
  EXPECT_EQ(Draw(), (std::vector<std::string>{"a", "a1", "c"}));
  EXPECT_EQ(Draw(), (std::vector<std::string>{"a", "a1", "b", "c"}));
  a->SetEnabled(false);
  a->transform().SetAsLastSibling();
  EXPECT_EQ(Draw(), (std::vector<std::string>{"b", "c", "a1"}));
}

}  // namespace
}  // namespace zn::testing_ui

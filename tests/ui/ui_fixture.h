#pragma once
// A loaded empty scene with a camera and a canvas, and helpers to press on canvas points.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/overlay.h"
#include "engine/services/input.h"
#include "engine/services/screen.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace zn::testing_ui {

class UiScene : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1080, 1920);
    EventSystem::Reset();
    Input::Reset();
    SceneManager::Register("UiTest", [] {});
    SceneManager::LoadImmediately("UiTest");
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    LayoutAll();
  }
  void TearDown() override {
    SceneManager::UnloadActive();
    EventSystem::Reset();
    Screen::SetSize(1080, 1920);
  }

  // An image centred on the point, measured from the parent's top-left corner (canvas units, y down).
  GameObject* Ui(const std::string& name, Vec2 centre, Vec2 size, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent ? parent : &canvas->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({centre.x, -centre.y});  // from the parent's top-left corner
    go->AddComponent<Image>();
    return go;
  }

  static void Press(PointerKind kind, Vec2 canvas_point) {
    EventSystem::Push(kind, CanvasToScreen(canvas_point));
    EventSystem::ProcessPending();
  }
  static void Tap(Vec2 p) {
    Press(PointerKind::Down, p);
    Press(PointerKind::Up, p);
  }

  GameObject* canvas = nullptr;
};

}  // namespace zn::testing_ui

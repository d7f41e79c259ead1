// Animators: clips from JSON, one shared clock, restart on assignment, root offsets, missing children.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"

using namespace zn;
namespace fs = std::filesystem;

namespace {

// Head nods 0 -> 10 -> 0 degrees (linear), the body bobs up 1 unit and back (smooth), the arm is
// held at (-1, 2), the root is scaled to 0.5 at the half.
constexpr const char* kDance = R"({"length": 2.0, "tracks": [
  {"path": "kafa", "property": "rotation", "interp": "linear", "keys": [{"t": 0, "v": [0]}, {"t": 1, "v": [10]}, {"t": 2, "v": [0]}]},
  {"path": "", "property": "position", "interp": "smooth", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [0, 1]}, {"t": 2, "v": [0, 0]}]},
  {"path": "sol-kol", "property": "position", "interp": "linear", "keys": [{"t": 0, "v": [-1, 2]}, {"t": 2, "v": [-1, 2]}]},
  {"path": "", "property": "scale", "interp": "linear", "keys": [{"t": 0, "v": [1, 1]}, {"t": 1, "v": [0.5, 0.5]}, {"t": 2, "v": [1, 1]}]}
]})";
// Only the head, turning the other way: switching to it leaves the root where it was.
constexpr const char* kOther = R"({"length": 1.0, "tracks": [
  {"path": "kafa", "property": "rotation", "interp": "smooth", "keys": [{"t": 0, "v": [0]}, {"t": 0.5, "v": [-20]}, {"t": 1, "v": [0]}]}
]})";

class AnimatorTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zn-anim-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Animation");
    Write("Animation/Dance3.json", kDance);
    Write("Animation/Dance5.json", kOther);
    Write("Animation/Broken.json", R"({"length": 2, "tracks": [{"path": "kafa", "property": "wiggle", "keys": []}]})");
    Resources::SetRoot(dir.string());
    SceneManager::ClearRegistry();
    Animators::Reset();
    Time::Reset();
    Log::Clear();
    SceneManager::Register("T", [] {});
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
  }
  void TearDown() override {
    SceneManager::ClearRegistry();
    Animators::Reset();
    Time::Reset();
    Resources::SetRoot(ZANDRIMO_RESOURCES);
    fs::remove_all(dir);
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
  // A character: the object with a head and an arm.
  static Animator* Character(const std::string& name, Vec3 at = {}) {
    auto* go = GameObject::Create(name);
    go->transform().SetLocalPosition(at);
    GameObject::Create("kafa", &go->transform());
    GameObject::Create("sol-kol", &go->transform());
    return go->AddComponent<Animator>();
  }
  static float Head(Animator* a) { return a->transform().Find("kafa")->localEulerAngles().z; }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {  // Update, then the animators, as in the engine's frame
      Time::Advance(Time::kFixedStep);
      SceneManager::RunStartAndUpdate();
      Animators::Step(Time::deltaTime);
      SceneManager::EndOfFrame();
    }
  }
  fs::path dir;
};

TEST_F(AnimatorTest, LoadingCachesAndReportsMissingOrBadFiles) {
  auto dance = LoadController("Animation/Dance3");
  ASSERT_TRUE(dance);
  EXPECT_EQ(dance, LoadController("Animation/Dance3"));
  EXPECT_FLOAT_EQ(dance->length(), 2);
  EXPECT_EQ(dance->tracks().size(), 4u);
  EXPECT_EQ(Log::ErrorCount(), 0);

  EXPECT_EQ(LoadController("Animation/Dance9"), nullptr);
  EXPECT_EQ(Log::ErrorCount(), 1);
  EXPECT_EQ(LoadController("Animation/Broken"), nullptr);
  EXPECT_EQ(Log::ErrorCount(), 2);
  EXPECT_EQ(LoadController("../Animation/Dance3"), nullptr);  // resource paths stay in the folder
}

TEST_F(AnimatorTest, LinearAndSmoothInterpolation) {
  auto dance = LoadController("Animation/Dance3");
  ASSERT_TRUE(dance);
  const auto& head = dance->tracks()[0];
  const auto& body = dance->tracks()[1];
  struct Case {
    const AnimatorController::Track* track;
    float t, expected;
  } cases[] = {
      {&head, 0.25f, 2.5f}, {&head, 1.5f, 5.f},  {&head, 2.f, 0.f},
      {&body, 0.25f, 0.15625f}, {&body, 0.5f, 0.5f}, {&body, 1.75f, 0.15625f},
  };
  for (const Case& c : cases) {
    Vec2 v = AnimatorController::Evaluate(*c.track, c.t);
    EXPECT_NEAR(c.track == &head ? v.x : v.y, c.expected, 1e-5f) << c.track->path << " at " << c.t;
  }
}

TEST_F(AnimatorTest, CharactersAssignedInOneFrameStayInStepFromTheSharedClock) {
  auto dance = LoadController("Animation/Dance3");
  Animator* a = Character("a");
  Animator* b = Character("b");
  Frames(7);  // b's object updates first from here on: the order must not matter
  b->SetController(dance);
  a->SetController(dance);
  Animator* late = Character("late");
  Frames(40);
  late->SetController(dance);
  for (int i = 0; i < 201; ++i) {
    Frames(1);
    ASSERT_EQ(Head(a), Head(b));
    float expected = AnimatorController::Evaluate(dance->tracks()[0], a->PlayPosition()).x;
    ASSERT_NEAR(Head(a), expected, 1e-4f);
  }
  EXPECT_NE(Head(late), Head(a));
  EXPECT_NEAR(a->PlayPosition(), std::fmod(241.f / 60, 2.f), 1e-3f);
  EXPECT_NEAR(late->PlayPosition(), std::fmod(201.f / 60, 2.f), 1e-3f);
}

TEST_F(AnimatorTest, AssigningRestartsTheClip) {
  auto dance = LoadController("Animation/Dance3");
  Animator* a = Character("a");
  a->SetController(dance);
  Frames(30);
  EXPECT_NEAR(Head(a), 5, 1e-3f);
  a->SetController(dance);  // the same controller again
  EXPECT_EQ(a->PlayPosition(), 0);
  Frames(1);
  EXPECT_NEAR(Head(a), 10 * Time::kFixedStep, 1e-4f);
  a->SetController(nullptr);
  Frames(10);
  EXPECT_NEAR(Head(a), 10 * Time::kFixedStep, 1e-4f);  // no controller: the pose stays
}

TEST_F(AnimatorTest, TheRootOffsetIsAddedToWhereTheSceneLeftIt) {
  auto dance = LoadController("Animation/Dance3");
  auto other = LoadController("Animation/Dance5");
  Animator* a = Character("a", {3, 4, 0});
  a->transform().SetLocalPosition({5, 4, 0});  // the scene moves it before the first assignment
  a->SetController(dance);
  Frames(60);  // the top of the bob
  EXPECT_NEAR(a->transform().localPosition().y, 5, 1e-3f);
  EXPECT_NEAR(a->transform().localPosition().x, 5, 1e-5f);
  EXPECT_NEAR(a->transform().localScale().x, 0.5f, 1e-3f);
  EXPECT_EQ(a->transform().localScale().z, 1);
  // Switching dances mid-bob many times does not drift the base.
  for (int i = 0; i < 10; ++i) {
    a->SetController(i % 2 ? dance : other);
    Frames(13);
  }
  a->SetController(dance);
  Frames(120);
  EXPECT_EQ(a->basePosition(), (Vec3{5, 4, 0}));
  EXPECT_NEAR(a->transform().localPosition().y, 4, 1e-3f);
  // Children get absolute values.
  EXPECT_EQ(a->transform().Find("sol-kol")->localPosition(), (Vec3{-1, 2, 0}));
}

TEST_F(AnimatorTest, MissingOrMovedChildrenAreSkippedSilently) {
  auto dance = LoadController("Animation/Dance3");
  auto* bare = GameObject::Create("bare");  // no children at all
  auto* anim = bare->AddComponent<Animator>();
  anim->SetController(dance);
  Animator* a = Character("a");
  a->SetController(dance);
  Frames(10);
  Transform* head = a->transform().Find("kafa");
  auto* holder = GameObject::Create("holder");
  head->SetParent(&holder->transform());
  head->SetLocalEulerAngles({0, 0, 42});
  Frames(20);
  EXPECT_EQ(head->localEulerAngles().z, 42);  // moved away: no longer animated
  EXPECT_NEAR(bare->transform().localScale().x, AnimatorController::Evaluate(dance->tracks()[3], anim->PlayPosition()).x,
              1e-5f);
  EXPECT_EQ(Log::ErrorCount(), 0);

  // Inactive or disabled animators hold their pose; the clock keeps going.
  a->SetEnabled(false);
  Vec3 held = a->transform().localScale();
  Frames(5);
  EXPECT_EQ(a->transform().localScale(), held);
}

}  // namespace

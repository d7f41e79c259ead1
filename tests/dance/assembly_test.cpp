// The character assembly on a small stage of real character objects.
#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/PartColours.h"
#include "game/dance/IntializeSelectedParts.h"
#include "scenes/characters.h"
#include "tests/dance/dance_fixture.h"

using namespace game;

namespace {

// Distinct controllers that hold the rest pose, so placements can be read exactly.
std::shared_ptr<zn::AnimatorController> Clip(int n) {
  return zn::AnimatorController::FromJson(
      {{"length", 1.0}, {"tracks", {{{"path", "kafa"}, {"property", "rotation"}, {"keys", {{{"t", 0}, {"v", {0}}}}}}}}},
      "clip" + std::to_string(n));
}

// Every character object and an assembly wired as in the dance scene; Character2's eyes start
// flipped in the scene.
void BuildStage() {
  scenes::kit::CharacterOptions options;
  options.dance = true;
  auto characters = scenes::kit::BuildCharacters(nullptr, options);
  characters[2]->transform().Find("goz")->gameObject()->GetComponent<zn::SpriteRenderer>()->flipX = true;
  auto* assembly = zn::GameObject::Create("Assembly")->AddComponent<IntializeSelectedParts>();
  for (int i = 0; i < 5; ++i) assembly->animators.push_back(Clip(i));
  for (auto* c : characters) {
    assembly->psbObjects.emplace_back(c);
    assembly->Animasyon_kafalar.emplace_back(c->transform().Find("kafa")->gameObject());
  }
}

class AssemblyTest : public DanceTest {
 protected:
  void SetUp() override {
    DanceTest::SetUp();
    zn::SceneManager::Register("Stage", BuildStage);
  }
  static IntializeSelectedParts* Assembly() { return Obj("Assembly")->GetComponent<IntializeSelectedParts>(); }
  static zn::SpriteRenderer* Layer(int c, const char* layer) {
    auto* go = Obj("Character" + std::to_string(c));
    for (auto* sr : go->GetComponentsInChildren<zn::SpriteRenderer>(true))
      if (sr->gameObject()->name() == layer) return sr;
    return nullptr;
  }
  static int RenderersOn() {
    int n = 0;
    for (int c = 0; c < 15; ++c)
      for (auto* sr : Obj("Character" + std::to_string(c))->GetComponentsInChildren<zn::SpriteRenderer>(true))
        n += sr->enabled() ? 1 : 0;
    return n;
  }
};

TEST_F(AssemblyTest, EyesOfOneCharacterHangUnderItsOwnHeadNodeAndTheHeadStaysPut) {
  HandOff({0, 2, -1, -1, -1});
  GameInfo::vectorGoz = {0.2f, 4.8f, 0};
  GameInfo::oranGoz = 1.5f;
  Load("Stage");
  zn::SpriteRenderer* eyes = Layer(2, "goz");
  zn::SpriteRenderer* head = Layer(0, "kafa");
  ASSERT_TRUE(eyes && head);
  EXPECT_TRUE(eyes->enabled());
  EXPECT_TRUE(head->enabled());
  EXPECT_EQ(RenderersOn(), 2);
  EXPECT_EQ(eyes->transform().parent(), Obj("Character2")->transform().Find("kafa"));
  EXPECT_EQ(head->transform().parent(), &Obj("Character0")->transform());
  // Placed where the player left them, at their scale, then re-hung keeping that placement.
  zn::Vec3 world = eyes->transform().position();
  zn::Vec3 root = Obj("Character2")->transform().position();
  EXPECT_NEAR(root.y, -3, 1e-4);
  EXPECT_NEAR(world.x - root.x, 0.2f, 1e-4);
  EXPECT_NEAR(world.y - root.y, 4.8f, 1e-4);
  EXPECT_NEAR(eyes->transform().lossyScale().x, 1.5f, 1e-4);
}

TEST_F(AssemblyTest, FlipInvertsTheSceneFlipAndEmptySelectionShowsNothing) {
  HandOff({0, 2, -1, -1, -1});
  GameInfo::flipGoz = true;
  Load("Stage");
  EXPECT_FALSE(Layer(2, "goz")->flipX);  // flipped in the scene, flipped back by the player's choice

  HandOff({-1, -1, -1, -1, -1});
  Load("Dance");
  EXPECT_EQ(RenderersOn(), 0);
  // Placed on the stage point; the dance's own bounce is an offset from there.
  for (int c = 0; c < 5; ++c) {
    auto* animator = Obj("Character" + std::to_string(c))->GetComponent<zn::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_NEAR(animator->basePosition().y, -3, 1e-4);
  }
}

TEST_F(AssemblyTest, BodyLightsSixLayersOfItsCharacter) {
  HandOff({-1, -1, -1, -1, 7});
  Load("Stage");
  EXPECT_EQ(RenderersOn(), 6);
  for (const char* l : {"sol-kol", "sag-kol", "govde", "kalca", "sol-bacak", "sag-bacak"}) EXPECT_TRUE(Layer(7, l)->enabled()) << l;
}

TEST_F(AssemblyTest, ColoursAndTurnsGoWithTheCharacter) {
  HandOff({0, 2, 1, 3, 7});
  GameInfo::Selected_Colours = {1, 2, 3, 0, 8};
  GameInfo::turnGoz = 30;
  GameInfo::turnAgiz = -15;
  Load("Stage");
  EXPECT_EQ(Layer(0, "kafa")->recolor, PartColours::Get(1));
  EXPECT_EQ(Layer(2, "goz")->recolor, PartColours::Get(2));
  EXPECT_EQ(Layer(1, "agiz")->recolor, PartColours::Get(3));
  EXPECT_TRUE(zn::Recolor::IsAsDrawn(Layer(3, "kulak")->recolor));
  for (const char* l : {"sol-kol", "sag-kol", "govde", "kalca", "sol-bacak", "sag-bacak"})
    EXPECT_EQ(Layer(7, l)->recolor, PartColours::Get(8)) << l;
  EXPECT_TRUE(zn::Recolor::IsAsDrawn(Layer(0, "govde")->recolor)) << "only the chosen layers are coloured";
  // Turned in place: the turn does not move the part from where the player left it.
  zn::Transform& eyes = Layer(2, "goz")->transform();
  EXPECT_NEAR(eyes.rotationZ(), 30, 1e-3);
  EXPECT_NEAR(eyes.position().x - Obj("Character2")->transform().position().x, 0.2f, 1e-4);
  EXPECT_NEAR(Layer(1, "agiz")->transform().rotationZ(), -15, 1e-3);
  EXPECT_NEAR(Layer(3, "kulak")->transform().rotationZ(), 0, 1e-3);
  EXPECT_EQ(zn::Log::ErrorCount(), 0);

  // Values no builder writes (a damaged saved creature): drawn as drawn, turned at most 45
  // degrees, and said so.
  HandOff({0, 2, -1, -1, -1});
  GameInfo::Selected_Colours = {12, -1, 0, 0, 0};
  GameInfo::turnGoz = 720;
  Load("Stage");
  EXPECT_TRUE(zn::Recolor::IsAsDrawn(Layer(0, "kafa")->recolor));
  EXPECT_TRUE(zn::Recolor::IsAsDrawn(Layer(2, "goz")->recolor));
  EXPECT_NEAR(Layer(2, "goz")->transform().rotationZ(), 45, 1e-3);
  EXPECT_EQ(zn::Log::ErrorCount(), 3);
}

TEST_F(AssemblyTest, FiveDanceChangesComeBackAndSwitchEveryCharacter) {
  HandOff({0, 0, 0, 0, 0});
  Load("Stage");
  IntializeSelectedParts* a = Assembly();
  auto start = a->animators[3];
  EXPECT_EQ(Obj("Character1")->GetComponent<zn::Animator>()->controller(), start);
  const int expected[5] = {4, 0, 1, 2, 3};
  for (int i = 0; i < 5; ++i) {
    a->ChangeAnimator();
    EXPECT_EQ(a->currentAnimatorIndex, expected[i]);
    for (int c = 0; c < 15; ++c)
      EXPECT_EQ(Obj("Character" + std::to_string(c))->GetComponent<zn::Animator>()->controller(),
                a->animators[expected[i]])
          << "character " << c << " after change " << i;
  }
  EXPECT_EQ(Obj("Character14")->GetComponent<zn::Animator>()->controller(), start);
}

}  // namespace

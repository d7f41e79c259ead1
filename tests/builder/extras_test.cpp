// The builder's extras: colours, turns, surprise me, undo and start again, driven through taps.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "engine/audio/audio.h"
#include "engine/core/random.h"
#include "engine/services/input.h"
#include "engine/services/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "game/builder/BodyPartSelectOperation.h"
#include "game/builder/CreatureHistory.h"
#include "game/builder/SurpriseCreature.h"
#include "game/builder/UzuvPozisyonOlcek.h"
#include "game/common/PartColours.h"
#include "tests/builder/builder_fixture.h"
#include "tests/support/screen_boxes.h"

namespace buildertest {
namespace {

using G = GameInfo;
// Indexed by step: kLayers[t] is the layer of step t for steps 0 to 3. Step 4, the body, has no
// single layer and is drawn by the six in kBody.
const char* const kLayers[4] = {"kafa", "goz", "agiz", "kulak"};
const char* const kBody[6] = {"sol-kol", "sag-kol", "govde", "kalca", "sol-bacak", "sag-bacak"};

// The result of Layer is used unchecked, so the index and layer name must exist in the running
// scene.
zn::SpriteRenderer* Sprite(int index, const std::string& layer) {
  return Layer(index, layer)->GetComponent<zn::SpriteRenderer>();
}
zn::Color Recolor(int index, const std::string& layer) { return Sprite(index, layer)->recolor; }
bool Interactable(const std::string& name) { return BuilderScene::Any(name)->GetComponent<zn::Button>()->interactable; }

// What a player sees of the creature, to compare before and after an undo.
struct Look {
  // One entry per step. A part of -1 means none chosen, and colour 0 means as drawn.
  std::array<int, 5> parts, colours;
  std::array<bool, 5> chosen;
  int step;
  std::vector<float> faces;  // x, y, scale, turn, flip of every face layer
  // The floats are compared exactly, so an undo has to restore the very same positions, scales and
  // turns; nearly equal ones fail.
  bool operator==(const Look&) const = default;
};

// Copies the selection globals, then reads the face layers of all 15 parts, chosen or not, so a
// stray change to a hidden layer shows up too. That gives 15 parts x 3 layers x 5 numbers = 225
// floats.
Look Now() {
  Look l{G::Selected_Body_Parts, G::Selected_Colours, G::Selected_List, G::Selection_Body_Part, {}};
  // Starts at layer 1, so the head's own transform is not recorded, nor are the body's.
  for (int i = 0; i < 15; ++i)
    for (int t = 1; t <= 3; ++t) {
      zn::Transform& tr = Layer(i, kLayers[t])->transform();
      // Only the x scale is kept, so a change to the y scale alone would go unnoticed here.
      l.faces.insert(l.faces.end(), {tr.localPosition().x, tr.localPosition().y, tr.localScale().x,
                                     tr.localEulerAngles().z, Sprite(i, kLayers[t])->flipX ? 1.f : 0.f});
    }
  return l;
}

class Extras : public BuilderScene {
 protected:
  void Choose(int colour) { Tap("ColourButton" + std::to_string(colour)); }
};

// Builds one creature with colours 6, 2 and 8 at the head, eyes and body steps, then follows those
// colours into the state dump, the dance scene and back out through the back key.
TEST_F(Extras, AColourPaintsThePartOfItsStepAndGoesWithTheStep) {
  Boot();
  EXPECT_FALSE(Active("ColourButton0")) << "no part, no colours";
  TapPart(0, kFree[0][0]);
  for (int k = 0; k < PartColours::kCount; ++k) EXPECT_TRUE(Active("ColourButton" + std::to_string(k)));
  EXPECT_TRUE(Active("ColourButton0/Ring")) << "as drawn to begin with";
  Choose(6);
  EXPECT_EQ(G::Selected_Colours[0], 6);
  EXPECT_EQ(Recolor(kFree[0][0], "kafa"), PartColours::Get(6));
  EXPECT_TRUE(Active("ColourButton6/Ring"));
  EXPECT_FALSE(Active("ColourButton0/Ring"));
  // Another head takes the colour of its step; the one left behind is not shown anyway.
  TapPart(0, kFree[0][1]);
  EXPECT_EQ(Recolor(kFree[0][1], "kafa"), PartColours::Get(6));

  Tap("ForwardButton");
  EXPECT_FALSE(Active("ColourButton3")) << "the eyes step has no eyes yet";
  TapPart(1, kFree[1][0]);
  EXPECT_TRUE(Active("ColourButton0/Ring"));
  Choose(2);
  // Each step keeps its own colour: the eyes' 2 leaves the head's 6 alone, and steps not yet
  // coloured stay at 0.
  EXPECT_EQ(G::Selected_Colours, (std::array<int, 5>{6, 2, 0, 0, 0}));
  // Colour 0 takes the paint off again. Colour 2 is chosen once more afterwards because the dump
  // and the dance are later checked for it.
  Choose(0);
  EXPECT_TRUE(zn::Recolor::IsAsDrawn(Recolor(kFree[1][0], "goz")));
  Choose(2);
  WalkTo(4);
  TapPart(4, kFree[4][0]);
  Choose(8);
  for (const char* l : kBody) EXPECT_EQ(Recolor(kFree[4][0], l), PartColours::Get(8)) << l;
  nlohmann::json builder = app::StateDump::Collect()["builder"];
  EXPECT_EQ(builder["colours"], nlohmann::json::array({6, 2, 0, 0, 8}));

  // Into the dance (offline, so no interstitial covers it), and through the back key the next
  // creature starts as drawn.
  zn::Network::SetOverride(false);
  Tap("DoneButton");
  Frames(2);
  ASSERT_EQ(zn::SceneManager::Active()->name(), "Dance");
  EXPECT_EQ(Recolor(kFree[0][1], "kafa"), PartColours::Get(6));
  // The dance hangs the face parts under the head's animated node.
  EXPECT_EQ(Recolor(kFree[1][0], "kafa/goz"), PartColours::Get(2));
  EXPECT_EQ(Recolor(kFree[4][0], "govde"), PartColours::Get(8));
  zn::Input::PressBack();
  Frames(3);
  EXPECT_EQ(G::Selected_Colours, (std::array<int, 5>{}));
}

// Left turns count up and right turns count down, in steps of 15 degrees. The eyes and the mouth
// each keep an angle of their own, and choosing a part sets its angle back to 0.
TEST_F(Extras, TurnsGoByFifteenDegreesUpToFortyFiveAndANewPartStartsStraight) {
  Boot();
  WalkTo(1);
  EXPECT_FALSE(Active("TurnLeftButton")) << "shown with the slider, once there are eyes";
  const int eyes = kFree[1][0];
  TapPart(1, eyes);
  ASSERT_TRUE(Active("TurnLeftButton"));
  ASSERT_TRUE(Active("TurnRightButton"));
  // Held by reference for the whole test, so the later checks read the live angle of the same
  // layer after step changes and new picks.
  zn::Transform& layer = Layer(eyes, "goz")->transform();
  const zn::Vec3 at = layer.position();
  // Four taps for three steps: the last one must leave the angle at 45.
  const float expected[] = {15, 30, 45, 45};
  for (float e : expected) {
    Tap("TurnLeftButton");
    EXPECT_FLOAT_EQ(layer.localEulerAngles().z, e);
  }
  EXPECT_FLOAT_EQ(G::turnGoz, 45);
  // The angle is kept in three places, the transform, the global and this component, and they have
  // to agree.
  EXPECT_FLOAT_EQ(Layer(eyes, "goz")->GetComponent<UzuvPozisyonOlcek>()->DonmeAcisi, 45);
  EXPECT_FALSE(Interactable("TurnLeftButton")) << "dimmed at its end";
  EXPECT_TRUE(Interactable("TurnRightButton"));
  // A turn must spin the eyes on the spot. The tolerance only absorbs float rounding.
  EXPECT_NEAR(layer.position().x, at.x, 1e-4);
  EXPECT_NEAR(layer.position().y, at.y, 1e-4);

  // The turn stays with the eyes across steps; the mouth turns on its own.
  Tap("ForwardButton");
  EXPECT_FALSE(Active("TurnLeftButton"));
  TapPart(2, kFree[2][0]);
  Tap("TurnRightButton");
  EXPECT_FLOAT_EQ(G::turnAgiz, -15);
  Tap("BackButton");
  EXPECT_FLOAT_EQ(layer.localEulerAngles().z, 45);
  // The eyes' turn comes first, then the mouth's; the last entry has not been turned and stays 0.
  EXPECT_EQ(app::StateDump::Collect()["builder"]["turns"], nlohmann::json::array({45.0, -15.0, 0.0}));

  // Other eyes start straight, and so do these when chosen again.
  TapPart(1, kFree[1][1]);
  EXPECT_FLOAT_EQ(G::turnGoz, 0);
  EXPECT_FLOAT_EQ(Layer(kFree[1][1], "goz")->transform().localEulerAngles().z, 0);
  TapPart(1, eyes);
  EXPECT_FLOAT_EQ(layer.localEulerAngles().z, 0);
  // Back at 0 there is room to turn left again, so the button must have come out of its dimmed
  // state.
  EXPECT_TRUE(Interactable("TurnLeftButton"));
  Tap("BackButton");
  EXPECT_FALSE(Active("TurnLeftButton")) << "no turning at the head step";
}

// Presses the button 25 times and checks after each press that the choice is complete, free, well
// placed on the head and announced by its sound. Variety, mirroring and colour are random, so they
// are only judged over the whole run.
TEST_F(Extras, SurpriseFillsEveryStepFromUnlockedPartsAndNeverPays) {
  // Written before Boot so that the game starts with these 45 coins.
  WriteStore(R"({"ints":{"CoinAdet":45}})");
  Boot();
  // Copies taken before the first press. A surprise that unlocked a part and struck it off the
  // live lists would still be caught against them.
  const std::array<GameInfo::TextList, 5> coin_lists{G::Coin1, G::Coin2, G::Coin3, G::Coin4, G::Coin5};
  const std::array<GameInfo::TextList, 5> video_lists{G::Reklam1, G::Reklam2, G::Reklam3, G::Reklam4, G::Reklam5};
  std::set<std::array<int, 5>> creatures;
  int mirrored = 0, coloured = 0;
  std::array<int, 5> last{};
  for (int press = 0; press < 25; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    // Cleared for each press, so the sound checked at the end cannot be left over from an earlier
    // one.
    zn::Audio::ClearPlayed();
    Tap("SurpriseButton");
    EXPECT_EQ(G::CoinAdetBilgisi, 45);
    EXPECT_EQ(G::OdulTip, 0) << "no video asked for";
    for (int t = 0; t < 5; ++t) {
      const int part = G::Selected_Body_Parts[t];
      ASSERT_NE(part, -1);
      // The lock lists hold part numbers as text counted from 1, while parts are indexed from 0:
      // part 6 is looked up as "7".
      const std::string number = std::to_string(part + 1);
      EXPECT_EQ(std::count(coin_lists[t].begin(), coin_lists[t].end(), number), 0) << "step " << t;
      EXPECT_EQ(std::count(video_lists[t].begin(), video_lists[t].end(), number), 0) << "step " << t;
      EXPECT_TRUE(G::Selected_List[t]);
      // Adds one for each coloured step, so a single press can add up to 5.
      coloured += G::Selected_Colours[t] != 0;
    }
    EXPECT_NE(G::Selected_Body_Parts, last) << "each press makes another creature";
    last = G::Selected_Body_Parts;
    creatures.insert(last);
    // The whole creature at the body step, every step checked, done offered.
    EXPECT_EQ(G::Selection_Body_Part, 4);
    EXPECT_TRUE(Active("DoneButton"));
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(Active("StepCheck" + std::to_string(k)));
    EXPECT_TRUE(Sprite(last[4], "govde")->enabled());
    // The face parts on the head: their centres inside it, the mouth clear of the eyes.
    zn::Transform& head = Layer(last[0], "kafa")->transform();
    // The sprite's bounds are relative to its own layer, so they are shifted by the layer's
    // position before the face parts are compared with them.
    zn::Rect head_box = Sprite(last[0], "kafa")->LocalBounds();
    head_box.x += head.localPosition().x, head_box.y += head.localPosition().y;
    zn::Rect boxes[4];
    for (int t = 1; t <= 3; ++t) {
      zn::Transform& face = Layer(last[t], kLayers[t])->transform();
      zn::Rect r = Sprite(last[t], kLayers[t])->LocalBounds();
      float s = face.localScale().x;
      // Scales the bounds about the layer's origin and then shifts them. With position 0.5, scale
      // 0.9 and bounds from -1 with width 2, the box starts at 0.5 - 0.9 = -0.4 and is 1.8 wide.
      boxes[t] = {face.localPosition().x + r.x * s, face.localPosition().y + r.y * s, r.width * s, r.height * s};
      EXPECT_TRUE(head_box.Contains(boxes[t].center())) << kLayers[t];
      EXPECT_GE(s, 0.87f);
      EXPECT_LE(s, 1.13f);
    }
    // Adds at most one per press, however many of the three face parts are mirrored.
    mirrored += G::flipGoz || G::flipAgiz || G::flipKulak;
    // Two boxes are apart when one lies wholly above, below, right or left of the other, so one
    // true condition is enough. Edges that just touch count as clear.
    EXPECT_TRUE(boxes[2].y >= boxes[1].yMax() || boxes[2].yMax() <= boxes[1].y || boxes[2].x >= boxes[1].xMax() ||
                boxes[2].xMax() <= boxes[1].x)
        << "mouth over the eyes";
    ASSERT_FALSE(zn::Audio::Played().empty());
    // Looks at the last sound, since the button's own click may be played before it.
    EXPECT_EQ(zn::Audio::Played().back().path, "Audio/Surprise");
  }
  // At least 21 different creatures out of 25, so up to four repeats are tolerated.
  EXPECT_GT(creatures.size(), 20u);
  EXPECT_GT(mirrored, 0) << "sometimes mirrored";
  EXPECT_GT(coloured, 0) << "now and then coloured";
  EXPECT_EQ(SurpriseCreature::made, 25);
  // The saved balance is checked as well as the one in memory, which was compared after each
  // press.
  EXPECT_EQ(zn::SettingsStore::Process().GetInt("CoinAdet"), 45);

  // The lists light the parts chosen, also a list not shown before, and keep the others plain.
  auto lit = [](int step, int index) {
    auto* button = Any(PartPath(step, index))->GetComponent<BodyPartSelectOperation>();
    return Any(PartPath(step, index))->GetComponent<zn::Image>()->color == button->selectedColor;
  };
  EXPECT_TRUE(lit(4, last[4]));
  Tap("BackButton");
  Tap("BackButton");
  EXPECT_EQ(G::Selection_Body_Part, 2);
  // A surprise ends at step 4, so two steps back reach the mouths. Just one of the 15 buttons may
  // be lit, the one for the mouth the surprise picked.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(lit(2, i), i == last[2]) << "mouth button " << i;
  // Any step can still be changed after it.
  TapPart(2, kFree[2][1]);
  EXPECT_EQ(G::Selected_Body_Parts[2], kFree[2][1]);
}

// 0.95 is the character's resting scale at the body step, where a surprise ends, and 1.3 is its
// scale in the head close-up. A bounce must settle on the scale of the step shown when it
// finishes.
TEST_F(Extras, ASurpriseBouncesInAndEndsInTheFramingOfTheStepShown) {
  Boot();
  zn::Transform& character = Any("Character3")->transform();
  Tap("SurpriseButton");
  EXPECT_LT(character.localScale().x, 0.95f) << "popping up from smaller";
  // Enough frames for the bounce to run out; the exact comparison that follows would fail in the
  // middle of it.
  Frames(40);
  EXPECT_FLOAT_EQ(character.localScale().x, 0.95f);
  // A step change during the bounce: it ends in the head close-up.
  Tap("SurpriseButton");
  Tap("BackButton");
  Frames(40);
  EXPECT_FLOAT_EQ(character.localScale().x, 1.3f);
  EXPECT_FLOAT_EQ(character.localScale().y, 1.3f);
}

TEST_F(Extras, TheGameGeneratorDecidesTheSurprise) {
  Boot();
  // Seeded after Boot and right before the tap, so random numbers drawn while starting up cannot
  // shift the result.
  zn::Random::Seed(42);
  Tap("SurpriseButton");
  const Look first = Now();
  // Clears the creature so that both surprises start from the same empty state; otherwise the
  // second could depend on the first.
  Tap("StartAgainButton");
  Tap("YesButton");
  zn::Random::Seed(42);
  Tap("SurpriseButton");
  EXPECT_EQ(Now(), first);
}

// Records the look before each change, then undoes them all in reverse and expects each recorded
// look again, the step included.
TEST_F(Extras, UndoTakesBackEveryKindOfChangeInTurn) {
  Boot();
  EXPECT_FALSE(Interactable("UndoButton"));
  std::vector<Look> before;
  // The check inside proves that each action really altered something; an action without effect
  // would leave the undo nothing to show. A failed ASSERT returns from this lambda only, not from
  // the test.
  auto change = [&](const std::function<void()>& act) {
    before.push_back(Now());
    act();
    ASSERT_NE(Now(), before.back());
  };
  change([&] { TapPart(0, kFree[0][0]); });                                      // a pick
  change([&] { Choose(3); });                                                    // a colour
  // Moving on adds no entry of its own, yet the step is part of a look. Undoing the eyes stays at
  // step 1, and the next undo, of the colour, has to return to step 0.
  Tap("ForwardButton");                                                          // not a change
  change([&] { TapPart(1, kFree[1][0]); });                                      // eyes
  change([&] {                                                                   // a drag
    // The distance is given in world units and converted, so the drag is equally long on any
    // screen size.
    const float ppu = PixelsPerUnit();
    DragPixels(PressPoint(Layer(kFree[1][0], "goz")), {0.6f * ppu, 0.3f * ppu});
  });
  change([&] {  // a scale
    Any("ZoomSlider")->GetComponent<zn::Slider>()->SetValue(1.4f);
    Frames(1);
  });
  change([&] { Tap("TurnRightButton"); });                                       // a turn
  change([&] { TapPart(1, kFree[1][0]); });                                      // a mirror
  change([&] { Tap("SurpriseButton"); });                                        // a surprise
  // Eight changes make eight entries: the drag counts once however many moves it took, and so does
  // the surprise although it replaces the whole creature.
  EXPECT_EQ(app::StateDump::Collect()["builder"]["undo"], before.size());
  // Tests i before lowering it, so the body runs from 7 down to 0 and the unsigned index never
  // wraps inside it.
  for (size_t i = before.size(); i-- > 0;) {
    SCOPED_TRACE("undo back to before change " + std::to_string(i));
    ASSERT_TRUE(Interactable("UndoButton"));
    Tap("UndoButton");
    EXPECT_EQ(Now(), before[i]);
  }
  EXPECT_FALSE(Interactable("UndoButton"));
  EXPECT_EQ(G::Selection_Body_Part, 0);
  EXPECT_FALSE(Active("ForwardButton"));
  EXPECT_EQ(CreatureHistory::undone, long(before.size()));
}

// The 30 coins are just enough for the part. Undo may take back the choice, but the payment and
// the unlocking both have to stay.
TEST_F(Extras, UndoNeverGivesBackCoinsNorLocksABoughtPart) {
  WriteStore(R"({"ints":{"CoinAdet":30}})");
  Boot();
  WalkTo(1);
  TapPart(1, 6);  // coin-locked eyes, bought
  ASSERT_EQ(G::Selected_Body_Parts[1], 6);
  ASSERT_EQ(G::CoinAdetBilgisi, 0);
  // Read after the purchase, so it holds the saved list as the purchase left it, and the undo must
  // not change it.
  const std::string coin2 = zn::SettingsStore::Process().GetString("Coin2");
  Tap("UndoButton");
  EXPECT_EQ(G::Selected_Body_Parts[1], -1);
  EXPECT_EQ(G::Selection_Body_Part, 1);
  EXPECT_EQ(G::CoinAdetBilgisi, 0);
  EXPECT_EQ(zn::SettingsStore::Process().GetString("Coin2"), coin2);
  auto* part = Any(PartPath(1, 6))->GetComponent<BodyPartSelectOperation>();
  EXPECT_FALSE(part->isLocked);
  EXPECT_FALSE(Any(PartPath(1, 6) + "/GetWithCoinPanel")->activeSelf());
  // Chosen again, it is still free.
  TapPart(1, 6);
  // With no coins left this pick can only succeed because the part stayed unlocked.
  EXPECT_EQ(G::Selected_Body_Parts[1], 6);
  EXPECT_EQ(G::CoinAdetBilgisi, 0);
}

TEST_F(Extras, UndoRemembersTheLastThirtyChangesAtLeast) {
  Boot();
  TapPart(0, kFree[0][0]);
  // Colours run 1 to 8 and round again. Neighbours always differ and 0 never comes up, so each tap
  // is a real change.
  for (int i = 0; i < 40; ++i) Choose(1 + i % 8);
  EXPECT_EQ(G::Selected_Colours[0], 8);
  // Thirty undos, from change 39 down to 10. Undoing change i must bring back the colour of change
  // i - 1: for i = 39 that is 1 + 38 % 8 = 7.
  for (int i = 39; i >= 10; --i) {
    Tap("UndoButton");
    ASSERT_EQ(G::Selected_Colours[0], 1 + (i - 1) % 8) << "after undoing change " << i;
  }
}

// Goes through each answer in turn. "No" and the back key must leave the creature exactly as it
// was; "yes" clears it, and that clearing is itself a change that one undo reverses.
TEST_F(Extras, StartAgainAsksFirstAndCanBeTakenBack) {
  Boot();
  EXPECT_FALSE(Interactable("StartAgainButton")) << "nothing to clear";
  Tap("SurpriseButton");
  const Look made = Now();
  Tap("StartAgainButton");
  EXPECT_TRUE(Active("StartAgainPanel"));
  EXPECT_FALSE(Active("CharactersPanel"));
  Tap("NoButton");
  EXPECT_FALSE(Active("StartAgainPanel"));
  EXPECT_TRUE(Active("CharactersPanel"));
  EXPECT_EQ(Now(), made);
  // The back key closes the question as "no" does, and stays in the builder.
  Tap("StartAgainButton");
  zn::Input::PressBack();
  Frames(2);
  EXPECT_EQ(zn::SceneManager::Active()->name(), "BodySelection");
  EXPECT_FALSE(Active("StartAgainPanel"));
  EXPECT_TRUE(Active("CharactersPanel"));
  EXPECT_EQ(Now(), made);

  Tap("StartAgainButton");
  Tap("YesButton");
  EXPECT_FALSE(Active("StartAgainPanel"));
  EXPECT_TRUE(Active("CharactersPanel"));
  EXPECT_EQ(G::Selected_Body_Parts, (std::array<int, 5>{-1, -1, -1, -1, -1}));
  EXPECT_EQ(G::Selected_Colours, (std::array<int, 5>{}));
  EXPECT_EQ(G::Selection_Body_Part, 0);
  EXPECT_FALSE(Active("ForwardButton"));
  EXPECT_FALSE(Active("DoneButton"));
  EXPECT_FALSE(Active("StepCheck0"));
  // Looks at every part rather than just the chosen ones, so no head or face layer may be left
  // showing.
  for (int i = 0; i < 15; ++i)
    for (const char* l : kLayers) EXPECT_FALSE(Sprite(i, l)->enabled()) << LayerPath(i, l);
  Tap("UndoButton");
  EXPECT_EQ(Now(), made);
}

// Sends the press and the release separately, so that the darkened look can be checked while the
// button is held.
TEST_F(Extras, EveryNewButtonTapsAndShowsThePress) {
  Boot();
  WalkTo(1);
  TapPart(1, kFree[1][0]);
  // The order matters. The surprise jumps to the body step, and the undo after it returns to the
  // eyes step, where the colour and turn buttons are then pressed on the chosen eyes.
  for (const char* name : {"SurpriseButton", "UndoButton", "ColourButton4", "TurnLeftButton"}) {
    SCOPED_TRACE(name);
    zn::GameObject* go = Get(name);
    ASSERT_NE(go, nullptr);
    zn::Audio::ClearPlayed();
    zn::EventSystem::Push(zn::PointerKind::Down, PressPoint(go));
    Frames(1);
    EXPECT_NE(go->GetComponent<zn::Image>()->tint(), zn::Color::White()) << "darkened while held";
    zn::EventSystem::Push(zn::PointerKind::Up, PressPoint(go));
    Frames(1);
    ASSERT_FALSE(zn::Audio::Played().empty());
    // Looks at the first sound, because the button's action may play one of its own after the
    // click.
    EXPECT_EQ(zn::Audio::Played().front().path, "Audio/Click");
  }
  // With sound effects off: no tap.
  G::SoundAcikKapaliBilgisi = 2;
  zn::Audio::ClearPlayed();
  Tap("ColourButton2");
  EXPECT_TRUE(zn::Audio::Played().empty());
}

// Every new button is at least 130 reference units (48 dp on a 1080-wide phone), inside the
// screen, and clear of the steps' own controls and of each other, at every screen size.
struct Screen {
  int w, h;
};
class ExtrasLayout : public Extras, public testing::WithParamInterface<Screen> {
 protected:
  using Box = testsupport::ScreenBox;
  static Box ScreenBox(zn::GameObject* go) { return testsupport::BoxOf(go); }  // NOLINT: the old name
  static bool Overlap(const Box& a, const Box& b) { return a.Overlaps(b); }
  // Names for which Get finds nothing are skipped, so one list can serve steps that show different
  // controls. The caller therefore has to make sure first that the buttons it cares about are
  // showing.
  void ExpectClear(const std::vector<std::string>& ours, const std::vector<std::string>& theirs) {
    // Boxes are read from the layout, so it has to be brought up to date first.
    zn::LayoutAll();
    // Screen pixels per reference unit. Dividing by it makes the size limit the same on every
    // screen: 65 pixels at a factor of 0.5 are 130 units.
    const float per_unit = zn::Canvas::ScaleFactor();
    std::vector<Box> mine, others;
    for (const auto& n : ours)
      if (zn::GameObject* go = Get(n)) mine.push_back(ScreenBox(go));
    for (const auto& n : theirs)
      if (zn::GameObject* go = Get(n)) {
        Box b = ScreenBox(go);
        // The drag hint is a label much larger than its words: the words are what shows.
        if (n == "DragAndMoveText") {
          // Shrinks the box to 500 x 60 units around its own centre. At a factor of 1 and a centre
          // of (540, 300) it becomes 290 to 790 across and 270 to 330 up.
          const float w = 500 * per_unit, h = 60 * per_unit, mx = (b.x0 + b.x1) / 2, my = (b.y0 + b.y1) / 2;
          b = {b.name, mx - w / 2, my - h / 2, mx + w / 2, my + h / 2};
        }
        others.push_back(b);
      }
    // Without this, a list of names that were all skipped would pass with nothing checked.
    ASSERT_FALSE(mine.empty());
    for (size_t i = 0; i < mine.size(); ++i) {
      const Box& b = mine[i];
      // A tenth of a unit under 130, to allow for rounding in the layout.
      EXPECT_GE((b.x1 - b.x0) / per_unit, 129.9f) << b.name;
      EXPECT_GE((b.y1 - b.y0) / per_unit, 129.9f) << b.name;
      EXPECT_GE(b.x0, 0) << b.name;
      EXPECT_GE(b.y0, 0) << b.name;
      EXPECT_LE(b.x1, float(zn::Screen::width())) << b.name;
      EXPECT_LE(b.y1, float(zn::Screen::height())) << b.name;
      for (const Box& o : others) EXPECT_FALSE(Overlap(b, o)) << b.name << " covers " << o.name;
      // Starting at i + 1 compares each pair once and never a button with itself.
      for (size_t j = i + 1; j < mine.size(); ++j) EXPECT_FALSE(Overlap(b, mine[j])) << b.name << " on " << mine[j].name;
    }
  }
};

// Checks the layout twice, at the eyes step with the slider and turn buttons showing, and at the
// body step with the done button.
TEST_P(ExtrasLayout, NewButtonsAreLargeAndCoverNothing) {
  // Set before Boot, so the scene is built at this size from the start.
  zn::Screen::SetSize(GetParam().w, GetParam().h);
  Boot();
  const std::vector<std::string> parts = {"BackButton", "ForwardButton",  "DoneButton",   "ZoomSlider",
                                          "StepBar",    "BodyPartsScrollView", "CoinBar", "SettingsButton",
                                          "BannerPlace", "DragAndMoveText"};
  std::vector<std::string> ours = {"SurpriseButton", "UndoButton", "StartAgainButton", "TurnLeftButton", "TurnRightButton"};
  for (int k = 0; k < PartColours::kCount; ++k) ours.push_back("ColourButton" + std::to_string(k));
  // The first free parts are in view on every screen, so no scrolling is needed.
  auto choose_and_go_on = [&](int step) {
    Tap(PartPath(step, kFree[step][0]));
    // The body is the last step, so there is nothing to go forward to after it.
    if (step < 4) Tap("ForwardButton");
  };
  choose_and_go_on(0);
  Tap(PartPath(1, kFree[1][0]));
  ASSERT_TRUE(Active("TurnLeftButton") && Active("ColourButton8") && Active("ZoomSlider"));
  ExpectClear(ours, parts);
  // Starts at step 1 again, because the eyes were chosen above without moving on. The second tap
  // on them only mirrors them.
  for (int step = 1; step <= 4; ++step) choose_and_go_on(step);
  ASSERT_TRUE(Active("DoneButton")) << G::Selection_Body_Part << " " << G::Selected_Body_Parts[4] << " "
                                    << G::Selected_Body_Parts[3] << " " << G::Selected_Body_Parts[2];
  ExpectClear(ours, parts);
}

// Upright screens from short to tall, a squarer tablet shape, and one lying on its side; the test
// runs once for each.
INSTANTIATE_TEST_SUITE_P(Screens, ExtrasLayout,
                         testing::Values(Screen{1080, 1920}, Screen{720, 1280}, Screen{1080, 2400}, Screen{1536, 2048},
                                         Screen{1920, 1080}));

}  // namespace
}  // namespace buildertest

// A kept creature's record: what the file holds, what a damaged or foreign file is, how values
// out of range are brought back, and which parts are left out when it dances again.
#include <gtest/gtest.h>

#include "game/gallery/Creature.h"
#include "game/gallery/CreatureNames.h"
#include "game/state/GameInfo.h"
#include "game/state/GlobalFunctions.h"

using namespace game;

namespace {

// Takes a creature from the game's static state to a JSON text and back, and feeds the reader
// texts spoiled in one place or in several. The reader either refuses a text, saying why and
// whether it is foreign, or accepts it and notes each value it had to mend. Parts that can't be
// used are a separate matter, judged when the creature is put back into the game. All tests in the
// fixture share GameInfo, so each one begins from its start values.
class CreatureTest : public testing::Test {
 protected:
  void SetUp() override { GameInfo::SetStartValues(); }

  // A creature as a builder would leave it, with colours and turns.
  static void Build() {
    GameInfo::Selected_Body_Parts = {1, 1, 2, 3, 0};
    GameInfo::Selected_Colours = {0, 3, 0, 7, 2};
    GameInfo::vectorGoz = {0.25f, 4.75f, 0};
    GameInfo::oranGoz = 1.3f;
    GameInfo::flipGoz = true;
    GameInfo::turnGoz = -15;
    GameInfo::vectorAgiz = {0, 3.5f, 0};
    GameInfo::oranAgiz = 0.8f;
    GameInfo::vectorKulak = {0, 6, 0};
    GameInfo::turnKulak = 30;
    GameInfo::DanceBackgroundIndex = 17;
  }
};

// Returns a record the reader accepts, with the first occurrence of replace_from swapped for
// replace_to. A text that isn't found fails the test, as the case would otherwise run on an
// unspoiled record. The mouth carries no turn, so the reader must accept a record without one
// there.
std::string Valid(const std::string& replace_from = "", const std::string& replace_to = "") {
  std::string text = R"({"format": 1, "kind": "zandrimo-creature", "name": "Zippy Bubblefoot", "order": 3,
    "parts": [1, 1, 2, 3, 0], "colours": [0, 3, 0, 7, 2], "background": 17, "dance": 4,
    "eyes": {"place": [0.25, 4.75, 0], "scale": 1.3, "mirror": true, "turn": -15},
    "mouth": {"place": [0, 3.5, 0], "scale": 0.8, "mirror": false},
    "ears": {"place": [0, 6, 0], "scale": 1, "mirror": false, "turn": 30}})";
  if (!replace_from.empty()) {
    size_t at = text.find(replace_from);
    EXPECT_NE(at, std::string::npos) << replace_from;
    if (at != std::string::npos) text.replace(at, replace_from.size(), replace_to);
  }
  return text;
}

}  // namespace

TEST_F(CreatureTest, WhatTheDanceShowsComesBackFromTheFile) {
  Build();
  Creature c = Creature::FromGame(4);
  c.name = "Zippy Bubblefoot";
  c.order = 3;
  auto back = Creature::FromJson(c.ToJson());
  ASSERT_TRUE(back);
  // Wipes what Build set, so the values checked below can only have come from the text.
  GameInfo::SetStartValues();
  back->ToGame();
  EXPECT_EQ(GameInfo::Selected_Body_Parts, (std::array<int, 5>{1, 1, 2, 3, 0}));
  EXPECT_EQ(GameInfo::Selected_List, (std::array<bool, 5>{true, true, true, true, true}));
  EXPECT_EQ(GameInfo::Selection_Body_Part, 4);
  EXPECT_EQ(GameInfo::Selected_Colours, (std::array<int, 5>{0, 3, 0, 7, 2}));
  EXPECT_FLOAT_EQ(GameInfo::vectorGoz.x, 0.25f);
  EXPECT_FLOAT_EQ(GameInfo::vectorGoz.y, 4.75f);
  EXPECT_FLOAT_EQ(GameInfo::oranGoz, 1.3f);
  EXPECT_TRUE(GameInfo::flipGoz);
  EXPECT_FLOAT_EQ(GameInfo::turnGoz, -15);
  EXPECT_FLOAT_EQ(GameInfo::oranAgiz, 0.8f);
  EXPECT_FLOAT_EQ(GameInfo::turnKulak, 30);
  EXPECT_EQ(GameInfo::DanceBackgroundIndex, 17);
  EXPECT_EQ(back->dance, 4);
  EXPECT_EQ(back->name, "Zippy Bubblefoot");
  EXPECT_EQ(back->order, 3);
}

TEST_F(CreatureTest, DamagedAndForeignFilesAreToldApart) {
  struct Case {
    const char* what;
    std::string text;
    bool foreign;
  };
  // Foreign means readable JSON whose kind is missing or another one. The cut text still contains
  // the right kind within its first 80 characters but doesn't parse, so it counts as damaged; so
  // does a later format of the right kind.
  const Case cases[] = {
      {"cut off", Valid().substr(0, 80), false},
      {"not an object", "[1, 2, 3]", false},
      {"another program's", R"({"format": 1, "ints": {"CoinAdet": 999}})", true},
      {"another kind", Valid("zandrimo-creature", "zandrimo-sticker"), true},
      {"a later format", Valid("\"format\": 1", "\"format\": 2"), false},
      {"four parts", Valid("[1, 1, 2, 3, 0]", "[1, 1, 2, 3]"), false},
      {"a part that is text", Valid("[1, 1, 2, 3, 0]", "[1, \"1\", 2, 3, 0]"), false},
      {"no eyes", Valid("\"eyes\"", "\"eyez\""), false},
      {"a place of two numbers", Valid("[0.25, 4.75, 0]", "[0.25, 4.75]"), false},
      {"a mirror that is a number", Valid("\"mirror\": true", "\"mirror\": 1"), false},
  };
  for (const Case& c : cases) {
    std::string why;
    // Starts as the opposite of the expected answer, so the reader has to write it in both
    // directions.
    bool foreign = !c.foreign;
    EXPECT_FALSE(Creature::FromJson(c.text, &why, nullptr, &foreign)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    EXPECT_EQ(foreign, c.foreign) << c.what;
  }
}

TEST_F(CreatureTest, ValuesOutOfRangeAreBroughtBackWithANote) {
  // -1e300 doesn't fit in a float, so it has to be limited before it is narrowed.
  std::string text = Valid("[0.25, 4.75, 0]", "[500, -1e300, 0]");
  for (auto [from, to] : std::initializer_list<std::pair<const char*, const char*>>{
           {"\"scale\": 1.3", "\"scale\": 9"},
           {"\"turn\": 30", "\"turn\": 90"},
           {"[0, 3, 0, 7, 2]", "[0, 3, 0, 12, -1]"},
           {"\"background\": 17", "\"background\": 26"},
           {"\"dance\": 4", "\"dance\": 5"},
           {"\"Zippy Bubblefoot\"", "\"\""},
           {"\"order\": 3", "\"order\": 9223372036854775807"}}) {
    size_t at = text.find(from);
    // Stops at once if a text is missing, since replacing at npos would throw.
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, std::string(from).size(), to);
  }
  std::string fixes;
  auto c = Creature::FromJson(text, nullptr, &fixes);
  ASSERT_TRUE(c);
  // Places, sizes and turns go to the nearest limit: 500 to 20, a scale of 9 to 3, a turn of 90 to
  // 45.
  EXPECT_FLOAT_EQ(c->face[0].place.x, 20);
  EXPECT_FLOAT_EQ(c->face[0].place.y, -20);
  EXPECT_FLOAT_EQ(c->face[0].scale, 3);
  EXPECT_FLOAT_EQ(c->face[2].turn, 45);
  // Indexes aren't limited but replaced by a default: colour 12 becomes 0, not the highest colour.
  EXPECT_EQ(c->colours, (std::array<int, 5>{0, 3, 0, 0, 0}));
  EXPECT_EQ(c->background, 0);
  // Also a default and not the nearest valid value: dance 4 is accepted in the round trip above,
  // yet 5 becomes 3.
  EXPECT_EQ(c->dance, 3);
  EXPECT_TRUE(c->name.empty());  // the gallery gives it a fresh one
  EXPECT_EQ(c->order, 0);        // the next one kept counts on from it
  // Looks for these words anywhere in the collected notes, so rewording a note can break the test.
  for (const char* note : {"eyes place", "eyes size", "ears turn", "colour", "background", "dance", "name", "place in the gallery"})
    EXPECT_NE(fixes.find(note), std::string::npos) << note << " in: " << fixes;
}

TEST_F(CreatureTest, APartLockedAgainOrUnknownIsLeftOutOfTheDance) {
  auto c = Creature::FromJson(Valid("[1, 1, 2, 3, 0]", "[3, 1, 2, 40, -1]"));
  ASSERT_TRUE(c);
  // Head 3 is part number 4, coin-locked by default; character 40 is not in this game.
  EXPECT_EQ(c->UnusableParts(), (1 << 0) | (1 << 3));
  c->ToGame();
  // Unusable parts are written as -1 and marked false in the list, just like a part never chosen.
  // The record keeps its own numbers.
  EXPECT_EQ(GameInfo::Selected_Body_Parts, (std::array<int, 5>{-1, 1, 2, -1, -1}));
  EXPECT_EQ(GameInfo::Selected_List, (std::array<bool, 5>{false, true, true, false, false}));
  // Bought since: the head may dance again.
  GameInfo::RemoveFromSaveList("4", GameInfo::Coin1);
  // The same record now gives 8 instead of 9 without being read again: locks are looked up at each
  // call, not stored at loading.
  EXPECT_EQ(c->UnusableParts(), 1 << 3);
}

TEST(CreatureNames, ARerollNeverGivesTheSameNameBack) {
  EXPECT_GT(CreatureNames::Count(), 5000);
  std::string name = CreatureNames::Make();
  for (int i = 0; i < 200; ++i) {
    // Only the name passed in is ruled out; one from an earlier round may come back.
    std::string next = CreatureNames::Make(name);
    EXPECT_NE(next, name);
    EXPECT_NE(next.find(' '), std::string::npos);
    name = next;
  }
}

// Texts fit their boxes: broken at spaces, smaller where they must be, never cut; and a letter
// the first font lacks comes from the next one.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/font.h"

namespace zn {
namespace {

class FontFit : public testing::Test {
 protected:
  void SetUp() override { Fonts::SetFamilies({"Comfortaa", "Quicksand", "DejaVu Sans"}); }
  static int Lines(const Fonts::Fitted& f) { return 1 + int(std::count(f.lines.begin(), f.lines.end(), '\n')); }
};

TEST_F(FontFit, ATextThatFitsKeepsItsSizeAndItsLine) {
  Fonts::Fitted f = Fonts::Fit("Yes", 60, 400, 120, true);
  EXPECT_EQ(f.size, 60);
  EXPECT_EQ(f.lines, "Yes");
  EXPECT_LE(f.width, 400);
  EXPECT_LE(f.height, 120);
}

TEST_F(FontFit, LongTextsBreakAtSpacesThenShrinkUntilTheyFitBothWays) {
  const std::string text = "Dein Fortschritt kann gerade nicht gespeichert werden";
  struct Case {
    int width, height;
    bool wrap;
  } cases[] = {{700, 400, true}, {700, 120, true}, {300, 300, true}, {700, 0, false}, {120, 80, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.wrap ? " wrapped" : " one line"));
    Fonts::Fitted f = Fonts::Fit(text, 60, c.width, c.height, c.wrap);
    EXPECT_LE(f.width, c.width);
    if (c.height > 0) {
      EXPECT_LE(f.height, c.height);
    }
    if (!c.wrap) {
      EXPECT_EQ(Lines(f), 1);
    }
    // Every word is there, in order: nothing is cut.
    std::string joined = f.lines;
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    EXPECT_EQ(joined, text);
    // And it is no smaller than it must be: a size larger does not fit.
    Fonts::Fitted larger = Fonts::Fit(text, f.size + 1, c.width, c.height, c.wrap);
    if (f.size < 60) {
      EXPECT_LT(larger.size, f.size + 1);
    }
  }
  EXPECT_GT(Lines(Fonts::Fit(text, 60, 700, 400, true)), 1);
  EXPECT_EQ(Fonts::Fit(text, 60, 700, 400, true).size, 60);
}

TEST_F(FontFit, AWordWiderThanItsBoxShrinksInsteadOfBreaking) {
  Fonts::Fitted f = Fonts::Fit("Einstellungen", 60, 200, 200, true);
  EXPECT_EQ(f.lines, "Einstellungen");
  EXPECT_LT(f.size, 60);
  EXPECT_LE(f.width, 200);
}

TEST_F(FontFit, TheTextsOwnLineBreaksStand) {
  Fonts::Fitted f = Fonts::Fit("one\ntwo", 40, 800, 0, false);
  EXPECT_EQ(f.lines, "one\ntwo");
  EXPECT_EQ(f.size, 40);
}

TEST_F(FontFit, EveryLetterOfTheSixLanguagesShowsInTheFirstFont) {
  TTF_Font* first = Fonts::Get(40);
  ASSERT_NE(first, nullptr);
  for (const char* word : {"ğ ı İ ş ç Ş Ğ Ö Ü", "ã õ â ê ô à", "ß ä ö ü Ä", "é è ë ï î œ", "ñ á í ó ú ¿ ¡", "×"})
    EXPECT_EQ(Fonts::For(word, 40), first) << word;
}

TEST_F(FontFit, ALetterTheFirstFontLacksComesFromTheNextThatHasIt) {
  ASSERT_GE(Fonts::Files().size(), 2u);
  TTF_Font* font = Fonts::For("Yes \u2713", 40);
  ASSERT_NE(font, nullptr);
  EXPECT_NE(font, Fonts::Get(40));
  EXPECT_TRUE(TTF_GlyphIsProvided32(font, 0x2713));
}

}  // namespace
}  // namespace zn

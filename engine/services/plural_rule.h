#pragma once
// Which plural form a count takes in a language, as its catalogue's header says it:
//
//   "Plural-Forms: nplurals=2; plural=(n != 1);"            English, German, Turkish, Spanish
//   "Plural-Forms: nplurals=2; plural=(n > 1);"             French, Brazilian Portuguese
//   "Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && ... ? 1 : 2);"
//
// The formula is the C expression gettext's catalogues use: the count n, whole numbers,
// parentheses, ! * / % + - < > <= >= == != && || and ?:. It is read once into a list of steps;
// a form is then found without allocating.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

class PluralRule {
 public:
  // English's rule: one form for 1, another for every other count.
  PluralRule();
  // The rule of a catalogue's header (its whole text, or the Plural-Forms line alone); nullopt
  // and the reason when the header has a Plural-Forms line that cannot be read. A header without
  // one gives English's rule.
  static std::optional<PluralRule> FromHeader(std::string_view header, std::string* why = nullptr);
  // The form `n` takes, from 0 to Forms() - 1 (a formula that points past the last form, or
  // divides by zero, gives form 0).
  unsigned Form(uint64_t n) const;
  unsigned Forms() const { return forms_; }

 private:
  struct Node {
    enum Op : uint8_t { N, Number, Not, Mul, Div, Mod, Add, Sub, Less, Greater, LessEq, GreaterEq, Eq, NotEq, And, Or, Choose };
    Op op;
    uint64_t value = 0;  // Number
    int a = -1, b = -1, c = -1;  // operands, by index into nodes_
  };
  uint64_t Eval(int node, uint64_t n) const;
  friend class PluralParser;
  std::vector<Node> nodes_;
  int root_ = -1;
  unsigned forms_ = 2;
};

}  // namespace zn

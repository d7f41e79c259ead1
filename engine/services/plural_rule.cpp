/*
 * Turns the Plural-Forms line of a catalogue header into a flat list of nodes and evaluates that
 * list for a count. FromHeader cuts out the number of forms and the formula, a recursive-descent
 * parser appends one node per operand or operator, and Form walks the nodes from the root.
 * Operands are appended before the operator that uses them, so the root of a parsed formula is its
 * last node.
 */
#include "engine/services/plural_rule.h"

#include <cctype>

namespace zn {

// Reads the formula by precedence, loosest first: ?:, ||, &&, == !=, < > <= >=, + -, * / %, !.
class PluralParser {
 public:
  PluralParser(std::string_view text, PluralRule& rule) : s_(text), rule_(rule) {}

  bool Parse(std::string* why) {
    int root = Choose(0);
    Skip();
    // Text left over after a complete expression is an error too, so "n != 1 )" is refused and the
    // reason quotes ")".
    if (root < 0 || at_ != s_.size()) {
      if (why) *why = "the plural formula cannot be read at \"" + std::string(s_.substr(std::min(at_, s_.size()))) + "\"";
      return false;
    }
    rule_.root_ = root;
    return true;
  }

 private:
  using Node = PluralRule::Node;
  // Deep enough for any language's formula; a deeper one is refused rather than overflowing.
  static constexpr int kMaxDepth = 64;

  void Skip() {
    while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
  }
  // Consumes the token only on a match; otherwise just white space is skipped, so the caller can
  // try another token at the same place.
  bool Take(std::string_view token) {
    Skip();
    if (s_.substr(at_, token.size()) != token) return false;
    // "<" is not the start of "<=", nor "!" of "!=", nor "=" ... of "==".
    if (token.size() == 1 && at_ + 1 < s_.size() && s_[at_ + 1] == '=' && (token == "<" || token == ">" || token == "!"))
      return false;
    if (token.size() == 1 && at_ + 1 < s_.size() && s_[at_ + 1] == token[0] && (token == "&" || token == "|")) return false;
    at_ += token.size();
    return true;
  }
  // Returns the new node's index. An operand of -1 means "none", while -2 means a failed parse and
  // is passed on without adding anything. "n%10==1" becomes 0: n, 1: 10, 2: Mod(0, 1), 3: 1, 4:
  // Eq(2, 3).
  int Add(Node::Op op, int a = -1, int b = -1, int c = -1, uint64_t value = 0) {
    if (a == -2 || b == -2 || c == -2) return -2;
    rule_.nodes_.push_back(Node{op, value, a, b, c});
    return int(rule_.nodes_.size() - 1);
  }

  int Choose(int depth) {
    if (depth > kMaxDepth) return -2;
    int test = Or(depth + 1);
    if (test < 0 || !Take("?")) return test;
    int yes = Choose(depth + 1);
    if (yes < 0 || !Take(":")) return -2;
    // The last branch is a whole ?: again, so "a ? 0 : b ? 1 : 2" groups to the right.
    int no = Choose(depth + 1);
    return no < 0 ? -2 : Add(Node::Choose, test, yes, no);
  }
  template <class Next>
  int Left(int depth, Next next, std::initializer_list<std::pair<std::string_view, Node::Op>> ops) {
    if (depth > kMaxDepth) return -2;
    int left = (this->*next)(depth + 1);
    // Each round makes the result so far the left operand of the next operator, so "n-1-1" is
    // (n-1)-1.
    while (left >= 0) {
      bool found = false;
      for (auto [token, op] : ops)
        if (Take(token)) {
          int right = (this->*next)(depth + 1);
          left = right < 0 ? -2 : Add(op, left, right);
          found = true;
          break;
        }
      if (!found) break;
    }
    return left;
  }
  int Or(int d) { return Left(d, &PluralParser::And, {{"||", Node::Or}}); }
  int And(int d) { return Left(d, &PluralParser::Equality, {{"&&", Node::And}}); }
  int Equality(int d) { return Left(d, &PluralParser::Relation, {{"==", Node::Eq}, {"!=", Node::NotEq}}); }
  int Relation(int d) {
    return Left(d, &PluralParser::Sum, {{"<=", Node::LessEq}, {">=", Node::GreaterEq}, {"<", Node::Less}, {">", Node::Greater}});
  }
  int Sum(int d) { return Left(d, &PluralParser::Product, {{"+", Node::Add}, {"-", Node::Sub}}); }
  int Product(int d) { return Left(d, &PluralParser::Unary, {{"*", Node::Mul}, {"/", Node::Div}, {"%", Node::Mod}}); }
  int Unary(int depth) {
    if (depth > kMaxDepth) return -2;
    if (Take("!")) {
      int a = Unary(depth + 1);
      return a < 0 ? -2 : Add(Node::Not, a);
    }
    return Primary(depth + 1);
  }
  int Primary(int depth) {
    Skip();
    if (Take("(")) {
      // Each pair of parentheses costs nine levels of depth, Choose down to Primary and back. From
      // the top of a formula six nested pairs fit within kMaxDepth and a seventh is refused.
      int inner = Choose(depth + 1);
      return inner >= 0 && Take(")") ? inner : -2;
    }
    if (Take("n")) return Add(Node::N);
    if (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) {
      uint64_t v = 0;
      while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) {
        // Stops while v * 10 + 9 still fits in 64 bits, so a long number is refused instead of
        // wrapping.
        if (v > (UINT64_MAX - 9) / 10) return -2;
        v = v * 10 + uint64_t(s_[at_++] - '0');
      }
      return Add(Node::Number, -1, -1, -1, v);
    }
    return -2;
  }

  std::string_view s_;
  size_t at_ = 0;
  PluralRule& rule_;
};

PluralRule::PluralRule() {
  // Node 2 is the root, n != 1: a count of 1 gives form 0, while 0 or 5 gives form 1.
  nodes_ = {Node{Node::N}, Node{Node::Number, 1}, Node{Node::NotEq, 0, 0, 1}};
  root_ = 2;
}

std::optional<PluralRule> PluralRule::FromHeader(std::string_view header, std::string* why) {
  size_t line = header.find("Plural-Forms:");
  if (line == std::string_view::npos) return PluralRule();
  header = header.substr(line + 13);
  header = header.substr(0, header.find('\n'));
  auto fail = [why](const std::string& reason) -> std::optional<PluralRule> {
    if (why) *why = reason;
    return std::nullopt;
  };
  size_t count_at = header.find("nplurals="), formula_at = header.find("plural=", count_at == std::string_view::npos ? 0 : count_at + 9);
  if (count_at == std::string_view::npos || formula_at == std::string_view::npos) return fail("Plural-Forms has no nplurals= and plural=");
  unsigned forms = 0;
  // The digits must follow the '=' directly, as a space leaves forms at 0, which is refused.
  // Stopping at 1000 keeps a long number from overflowing: "70000" ends at 7000 and is refused as
  // well.
  for (size_t i = count_at + 9; i < header.size() && std::isdigit(static_cast<unsigned char>(header[i])) && forms < 1000; ++i)
    forms = forms * 10 + unsigned(header[i] - '0');
  if (forms < 1 || forms > 6) return fail("Plural-Forms gives " + std::to_string(forms) + " forms (1 to 6 are read)");
  std::string_view formula = header.substr(formula_at + 7);
  formula = formula.substr(0, formula.find(';'));
  PluralRule rule;
  // The constructor has filled in English's nodes; the list must hold this formula's alone.
  rule.nodes_.clear();
  rule.forms_ = forms;
  if (!PluralParser(formula, rule).Parse(why)) return std::nullopt;
  return rule;
}

uint64_t PluralRule::Eval(int i, uint64_t n) const {
  const Node& x = nodes_[size_t(i)];
  // Operands are evaluated only when called for, so &&, || and ?: skip the side they don't need,
  // as in C.
  auto a = [&] { return Eval(x.a, n); };
  auto b = [&] { return Eval(x.b, n); };
  switch (x.op) {
    case Node::N: return n;
    case Node::Number: return x.value;
    case Node::Not: return !a();
    case Node::Mul: return a() * b();
    case Node::Div: {
      uint64_t d = b();
      // A zero divisor makes this step 0 instead of trapping, and the rest of the formula carries
      // on with that 0.
      return d == 0 ? 0 : a() / d;
    }
    case Node::Mod: {
      uint64_t d = b();
      return d == 0 ? 0 : a() % d;
    }
    case Node::Add: return a() + b();
    // Unsigned, so 1 - 2 wraps to the largest 64-bit value and never goes below zero.
    case Node::Sub: return a() - b();
    case Node::Less: return a() < b();
    case Node::Greater: return a() > b();
    case Node::LessEq: return a() <= b();
    case Node::GreaterEq: return a() >= b();
    case Node::Eq: return a() == b();
    case Node::NotEq: return a() != b();
    case Node::And: return a() && b();
    case Node::Or: return a() || b();
    case Node::Choose: return a() ? b() : Eval(x.c, n);
  }
  return 0;
}

unsigned PluralRule::Form(uint64_t n) const {
  uint64_t form = Eval(root_, n);
  // Keeps the result usable as an index below Forms(): with two forms, a formula that yields 2
  // gives 0.
  return form < forms_ ? unsigned(form) : 0;
}

}  // namespace zn

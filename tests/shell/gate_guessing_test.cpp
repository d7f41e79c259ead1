// The parents' gate against a child who guesses by a rule instead of answering: over 10,000
// gates no rule a child could find picks the right answer more than 30 % of the time (chance is
// 25 %). The rules see what the child sees: the question and the four buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/shell/ParentsGate.h"

namespace {

using Choices = std::array<int, 4>;

// Holds the question by reference and is built afresh for each call of a rule, so a rule must not
// keep it after returning.
struct Seen {
  const game::GateQuestion& q;
  int last_right_place;  // where the right answer was on the gate before
};

// The buttons a rule likes best by a score (highest wins); the child picks one of them.
std::vector<int> Best(const std::function<double(int)>& score) {
  std::vector<int> best;
  // Starts below any score a rule gives, so the first button always enters the list and the result
  // is never empty.
  double top = -1e300;
  for (int i = 0; i < 4; ++i) {
    double s = score(i);
    // A clearly higher score throws away the earlier ties; scores within 1e-9 count as equal, so
    // rounding in the mean cannot split a real tie.
    if (s > top + 1e-9) best = {i}, top = s;
    else if (std::fabs(s - top) <= 1e-9) best.push_back(i);
  }
  return best;
}

int Units(int n) { return n % 10; }
// Counts over all four buttons, the one being scored included, so a property no other button
// shares gives 1, not 0.
int Count(const Choices& c, const std::function<bool(int)>& f) { return int(std::count_if(c.begin(), c.end(), f)); }

// The one that differs from the other three by `key`; all four when none does.
std::vector<int> OddOneOut(const Choices& c, const std::function<int(int)>& key) {
  // Keys 2, 2, 3, 2 give counts 3, 3, 1, 3, so only the third button scores. Keys 2, 2, 3, 3 score
  // 0 everywhere and all four tie.
  return Best([&](int i) { return Count(c, [&](int x) { return key(x) == key(c[size_t(i)]); }) == 1 ? 1.0 : 0.0; });
}

struct Rule {
  const char* name;
  bool sums_only;  // a rule about the digits of a sum
  std::function<std::vector<int>(const Seen&)> pick;
};

// The outer lambdas capture by value because the rules outlive this function; the inner ones may
// capture by reference, as Best finishes with them before the rule returns.
std::vector<Rule> ChildRules() {
  auto choices = [](const Seen& s) -> const Choices& { return s.q.choices; };
  std::vector<Rule> rules = {
      {"closest to the mean", false,
       [=](const Seen& s) {
         const Choices& c = choices(s);
         double mean = std::accumulate(c.begin(), c.end(), 0.0) / 4;
         return Best([&](int i) { return -std::fabs(c[size_t(i)] - mean); });
       }},
      {"one of the middle two", false,
       [=](const Seen& s) {
         // Sorts a copy, since the result must be places on the screen. With 12, 30, 18, 24 the
         // middle values are 18 and 24, so buttons 2 and 3 are picked.
         Choices sorted = choices(s);
         std::sort(sorted.begin(), sorted.end());
         return Best([&](int i) {
           int v = choices(s)[size_t(i)];
           return v == sorted[1] || v == sorted[2] ? 1.0 : 0.0;
         });
       }},
      {"the biggest", false, [=](const Seen& s) { return Best([&](int i) { return double(choices(s)[size_t(i)]); }); }},
      {"the smallest", false, [=](const Seen& s) { return Best([&](int i) { return -double(choices(s)[size_t(i)]); }); }},
      {"the last digit of the last digits added", true,
       [=](const Seen& s) {
         // For 27 + 38 this is 7 + 8 = 15, so 5, the last digit of 65.
         int units = Units(Units(s.q.a) + Units(s.q.b));
         return Best([&](int i) { return Units(choices(s)[size_t(i)]) == units ? 1.0 : 0.0; });
       }},
      {"the last digit the others share", false,
       [=](const Seen& s) {
         const Choices& c = choices(s);
         // Last digits 2, 2, 5, 2 score 3, 3, 1, 3, leaving three buttons tied; two pairs score 2
         // everywhere and leave all four.
         return Best([&](int i) { return double(Count(c, [&](int x) { return Units(x) == Units(c[size_t(i)]); })); });
       }},
      {"the odd one out by last digit", false, [=](const Seen& s) { return OddOneOut(choices(s), Units); }},
      {"the odd one out by parity", false,
       [=](const Seen& s) { return OddOneOut(choices(s), [](int x) { return x % 2; }); }},
      {"the parity the question gives", false,
       [=](const Seen& s) {
         // A product is odd only when both factors are, so the parities multiply: 7 × 9 gives 1, 6
         // × 9 gives 0.
         int parity = s.q.times ? (s.q.a % 2) * (s.q.b % 2) : (s.q.a + s.q.b) % 2;
         return Best([&](int i) { return choices(s)[size_t(i)] % 2 == parity ? 1.0 : 0.0; });
       }},
      {"the place of the last right answer", false, [](const Seen& s) { return std::vector<int>{s.last_right_place}; }},
      {"the farthest from the others", false,
       [=](const Seen& s) {
         const Choices& c = choices(s);
         return Best([&](int i) {
           // A starting value above any distance between answers, so the first other button
           // replaces it.
           int nearest = 1 << 30;
           for (int j = 0; j < 4; ++j)
             if (j != i) nearest = std::min(nearest, std::abs(c[size_t(i)] - c[size_t(j)]));
           return double(nearest);
         });
       }},
      {"one of the closest two", false,
       [=](const Seen& s) {
         const Choices& c = choices(s);
         return Best([&](int i) {
           int nearest = 1 << 30;
           for (int j = 0; j < 4; ++j)
             if (j != i) nearest = std::min(nearest, std::abs(c[size_t(i)] - c[size_t(j)]));
           // The same distance negated. For 20, 30, 31, 45 the nearest distances are 10, 1, 1, 14:
           // this rule picks 30 and 31, the farthest rule picks 45.
           return -double(nearest);
         });
       }},
      {"a round number", false,
       [=](const Seen& s) { return Best([&](int i) { return Units(choices(s)[size_t(i)]) % 5 == 0 ? 1.0 : 0.0; }); }},
      {"a digit of the question", false,
       [=](const Seen& s) {
         std::string asked = std::to_string(s.q.a) + std::to_string(s.q.b);
         return Best([&](int i) {
           std::string shown = std::to_string(choices(s)[size_t(i)]);
           // Repeated digits count each time: for 27 and 38, the answer 33 scores 2 and 65 scores
           // 0.
           return double(std::count_if(shown.begin(), shown.end(),
                                       [&](char d) { return asked.find(d) != std::string::npos; }));
         });
       }},
  };
  // Each rule captures its place by value, as the loop variable is gone when the rule runs.
  for (int place = 0; place < 4; ++place)
    rules.push_back({place == 0   ? "always the first button"
                     : place == 1 ? "always the second button"
                     : place == 2 ? "always the third button"
                                  : "always the fourth button",
                     false, [place](const Seen&) { return std::vector<int>{place}; }});
  return rules;
}

TEST(GateGuessing, NoRuleAChildCouldFindBeatsThirtyPercent) {
  constexpr int kGates = 10000;
  std::vector<Rule> rules = ChildRules();
  for (uint64_t seed : {1u, 7u, 2027u}) {
    // Reseeding before each run makes its gates repeatable, so a failure can be replayed from the
    // seed it prints.
    zn::Random::Seed(seed);
    // Expected passes (a tie of k buttons counts 1/k) and the gates each rule was tried on.
    std::vector<double> passes(rules.size(), 0);
    std::vector<int> tried(rules.size(), 0);
    // The first gate has no gate before it, so that rule simply tries the first button once.
    int last_right_place = 0;
    for (int n = 0; n < kGates; ++n) {
      game::GateQuestion q = game::ParentsGate::Draw();
      // A missing answer would give 4, which the next line stops before any rule is scored.
      int right = int(std::find(q.choices.begin(), q.choices.end(), q.answer) - q.choices.begin());
      ASSERT_LT(right, 4);
      for (size_t r = 0; r < rules.size(); ++r) {
        // Skipped gates are left out of tried as well, so a sums rule is judged on sums alone.
        if (rules[r].sums_only && q.times) continue;
        std::vector<int> picked = rules[r].pick({q, last_right_place});
        ++tried[r];
        // A tie of two holding the right answer adds 0.5 and a tie of all four adds 0.25, so a
        // rule that cannot tell the buttons apart scores exactly chance.
        if (std::find(picked.begin(), picked.end(), right) != picked.end()) passes[r] += 1.0 / double(picked.size());
      }
      // Updated only after every rule has run, or the last-place rule would be shown the current
      // answer.
      last_right_place = right;
    }
    for (size_t r = 0; r < rules.size(); ++r) {
      double share = 100.0 * passes[r] / tried[r];
      std::printf("seed %llu  %-48s %5.1f %%\n", static_cast<unsigned long long>(seed), rules[r].name, share);
      // Does not stop at the first failure, so the shares of the remaining rules and seeds are
      // still printed.
      EXPECT_LE(share, 30.0) << rules[r].name << " (seed " << seed << ")";
    }
  }
}

}  // namespace

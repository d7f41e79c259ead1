/*
 * Keeps one process-wide stack of what stands in front of the game and reads from it who gets the
 * back key and whether the banner may show. Entries come from direct Push calls or from Cover
 * components as they are enabled and disabled. Push keeps system entries above scene entries, so
 * the last element is the top one that RouteBack asks.
 */
#include "engine/core/covers.h"

#include <algorithm>

#include "engine/core/log.h"

namespace zn {
namespace {

struct Entry {
  Covers::Id id;
  std::string name;
  CoverRules rules;
};

struct Stack {
  std::vector<Entry> entries;  // bottom to top
  // Starts at 1, so that 0 can mean "not on the stack" in Cover::id_.
  Covers::Id next = 1;
};

Stack& S() {
  static Stack s;
  return s;
}

const Entry* TopEntry() { return S().entries.empty() ? nullptr : &S().entries.back(); }

}  // namespace

Covers::Id Covers::Push(std::string name, CoverRules rules) {
  Stack& s = S();
  Id id = s.next++;
  Entry e{id, std::move(name), std::move(rules)};
  // A system cover goes on top; a scene cover goes under the system covers already up.
  auto at = s.entries.end();
  // With [menu, ad] where the ad is a system cover, a new scene cover steps below it: [menu, new,
  // ad].
  if (!e.rules.system)
    while (at != s.entries.begin() && std::prev(at)->rules.system) --at;
  s.entries.insert(at, std::move(e));
  return id;
}

void Covers::Remove(Id id) {
  auto& list = S().entries;
  list.erase(std::remove_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; }), list.end());
}

bool Covers::Any() { return !S().entries.empty(); }

std::vector<std::string> Covers::Names() {
  std::vector<std::string> out;
  for (const Entry& e : S().entries) out.push_back(e.name);
  return out;
}

std::string Covers::Top() {
  const Entry* top = TopEntry();
  return top ? top->name : std::string();
}

bool Covers::BannerAllowed() {
  for (const Entry& e : S().entries)
    if (e.rules.hidesBanner) return false;
  return true;
}

bool Covers::RouteBack() {
  const Entry* top = TopEntry();
  if (!top) return false;
  // The top cover alone decides: LetThrough does not offer the key to covers beneath it.
  switch (top->rules.back) {
    case CoverBack::LetThrough:
      return false;
    case CoverBack::Ignore:
      Log::Info("Back key: ignored while " + top->name + " covers the game");
      return true;
    case CoverBack::Close: {
      Log::Info("Back key: closes " + top->name);
      auto close = top->rules.close;  // closing removes the entry
      if (close) close();
      return true;
    }
  }
  return true;
}

void Covers::Reset() { S() = Stack{}; }

void Cover::OnEnable() {
  // The rules are copied here, so later changes to them count from the next enable.
  if (!id_) id_ = Covers::Push(gameObject()->name(), rules);
}

void Cover::OnDisable() {
  Covers::Remove(id_);
  id_ = 0;
}

}  // namespace zn

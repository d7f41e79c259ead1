/*
 * Keeps the key bindings in one process-wide list, in the order they were bound, and finds them by
 * exact key name.
 */
#include "engine/platform/keys.h"

#include <algorithm>

namespace zn {
namespace {
std::vector<Keys::Binding>& List() {
  static std::vector<Keys::Binding> list;
  return list;
}
}  // namespace

void Keys::Bind(const std::string& key, std::string name, std::function<void()> action) {
  // Removing first keeps one entry per key, so Dispatch can stop at its first match; a rebound key
  // moves to the end.
  Unbind(key);
  List().push_back({key, std::move(name), std::move(action)});
}

void Keys::Unbind(const std::string& key) {
  auto& l = List();
  l.erase(std::remove_if(l.begin(), l.end(), [&](const Binding& b) { return b.key == key; }), l.end());
}

bool Keys::Dispatch(const std::string& key) {
  for (const Binding& b : List())
    if (b.key == key) {
      auto action = b.action;  // the action may rebind keys
      // An empty action runs nothing, yet the key still counts as handled.
      if (action) action();
      return true;
    }
  return false;
}

const std::vector<Keys::Binding>& Keys::All() { return List(); }

std::string Keys::Describe() {
  std::string out;
  for (const Binding& b : List()) out += b.key + "\t" + b.name + "\n";
  return out;
}

void Keys::Clear() { List().clear(); }

}  // namespace zn

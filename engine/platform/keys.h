#pragma once
// Desktop key bindings for debug and test controls (ads, capture, ...). The window runs the
// binding of a pressed key, named as the keyboard names it ("F2"); --help and the README list
// them from All().
#include <functional>
#include <string>
#include <vector>

namespace zn {

class Keys {
 public:
  struct Binding {
    std::string key;  // "F2"
    std::string name;
    std::function<void()> action;
  };
  // A second binding of the same key replaces the first.
  static void Bind(const std::string& key, std::string name, std::function<void()> action);
  static void Unbind(const std::string& key);
  // Runs the key's binding; false when the key has none.
  static bool Dispatch(const std::string& key);
  static const std::vector<Binding>& All();
  // "F2  Ads: finish the shown ad" lines, for the README and --help.
  static std::string Describe();
  static void Clear();
};

}  // namespace zn

#pragma once
// Desktop key bindings for debug and test controls (ads, capture, ...). The window runs the
// binding of a pressed key; the README lists them from All().
#include <SDL_keycode.h>

#include <functional>
#include <string>
#include <vector>

namespace zn {

class Keys {
 public:
  struct Binding {
    SDL_Keycode key;
    std::string name;
    std::function<void()> action;
  };
  // A second binding of the same key replaces the first.
  static void Bind(SDL_Keycode key, std::string name, std::function<void()> action);
  static void Unbind(SDL_Keycode key);
  // Runs the key's binding; false when the key has none.
  static bool Dispatch(SDL_Keycode key);
  static const std::vector<Binding>& All();
  // "F2  Ads: finish the shown ad" lines, for the README and --help.
  static std::string Describe();
  static void Clear();
};

}  // namespace zn

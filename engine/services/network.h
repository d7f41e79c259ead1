#pragma once
// Network reachability: a real query of the machine, which a command-line flag or a scenario
// file can override.
#include <cstdint>
#include <optional>

namespace zn {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
 public:
  static NetworkReachability reachability();
  static bool Reachable() { return reachability() != NetworkReachability::NotReachable; }
  // nullopt: ask the machine.
  static void SetOverride(std::optional<bool> reachable) { override_ = reachable; }
  static std::optional<bool> Override() { return override_; }
  // The machine's own answer. On the desktop (network_interfaces.cpp): some interface other
  // than loopback is up with an address; in a browser (network_browser.cpp): navigator.onLine.
  static bool QueryMachine();
  // The platform heard the machine go on or off line (a browser's online and offline events):
  // whoever watches the network checks again at once, without waiting for its next look.
  static void NotifyChanged() { ++changes_; }
  static uint64_t Changes() { return changes_; }

 private:
  static inline std::optional<bool> override_;
  static inline uint64_t changes_ = 0;
};

}  // namespace zn

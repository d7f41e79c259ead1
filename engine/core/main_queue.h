#pragma once
// Work handed to the main thread (ad SDK completions, capture callbacks). Drained once per
// frame, in the order it was posted.
#include <functional>
#include <mutex>
#include <vector>

namespace zn {

class MainQueue {
 public:
  static void Post(std::function<void()> fn) {
    std::lock_guard lock(Mutex());
    Pending().push_back(std::move(fn));
  }
  static void Drain() {
    std::vector<std::function<void()>> work;
    {
      std::lock_guard lock(Mutex());
      work.swap(Pending());
    }
    for (auto& fn : work) fn();
  }
  static void Clear() {
    std::lock_guard lock(Mutex());
    Pending().clear();
  }
  static size_t Size() {
    std::lock_guard lock(Mutex());
    return Pending().size();
  }

 private:
  static std::mutex& Mutex() {
    static std::mutex m;
    return m;
  }
  static std::vector<std::function<void()>>& Pending() {
    static std::vector<std::function<void()>> v;
    return v;
  }
};

}  // namespace zn

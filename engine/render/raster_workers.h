#pragma once
// A few helper threads that share out the bands of a software frame. Every band is drawn by
// exactly one thread and each band's drawings keep their order, so the picture is the same
// whatever the number of threads.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zn {

class RasterWorkers {
 public:
  // `helpers` threads besides the caller; 0 draws everything on the caller's thread.
  explicit RasterWorkers(int helpers);
  ~RasterWorkers();
  RasterWorkers(const RasterWorkers&) = delete;
  RasterWorkers& operator=(const RasterWorkers&) = delete;

  // Helpers for this machine: one fewer than its cores, at most seven.
  static int DefaultHelpers();
  int threads() const { return int(threads_.size()) + 1; }
  // Calls fn(i) once for each i in [0, count), the caller taking part; returns when all are done.
  void Run(int count, const std::function<void(int)>& fn);

 private:
  void Work();
  void Drain();

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0;
  std::atomic<int> next_{0};
  int busy_ = 0;
  uint64_t generation_ = 0;
  bool stop_ = false;
};

}  // namespace zn

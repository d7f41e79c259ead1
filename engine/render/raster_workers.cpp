/*
 * Shares the indices of one job at a time between parked helper threads and the caller. Run
 * publishes the job under the mutex and bumps the generation to wake the helpers. Everyone then
 * takes indices from one atomic counter until it passes the count. There is a single job slot, so
 * with helpers present, calls to Run must not overlap or nest.
 */
#include "engine/render/raster_workers.h"

#include <algorithm>

#include "engine/core/threads.h"

namespace zn {

RasterWorkers::RasterWorkers(int helpers) {
  if (!kHasThreads) helpers = 0;  // every band on the caller's thread
  for (int i = 0; i < helpers; ++i) threads_.emplace_back([this] { Work(); });
}

RasterWorkers::~RasterWorkers() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
}

int RasterWorkers::DefaultHelpers() {
  int cores = kHasThreads ? int(std::thread::hardware_concurrency()) : 1;
  return std::clamp(cores - 1, 0, 7);
}

void RasterWorkers::Drain() {
  for (int i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) (*job_)(i);
}

void RasterWorkers::Run(int count, const std::function<void(int)>& fn) {
  if (count <= 0) return;
  if (threads_.empty() || count == 1) {
    for (int i = 0; i < count; ++i) fn(i);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    job_ = &fn;
    count_ = count;
    next_ = 0;
    busy_ = int(threads_.size());
    ++generation_;
  }
  wake_.notify_all();
  Drain();
  std::unique_lock lock(mutex_);
  // Helpers that got no index are waited for too: a late one could otherwise call through a dead
  // fn.
  done_.wait(lock, [this] { return busy_ == 0; });
  job_ = nullptr;
}

void RasterWorkers::Work() {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
    }
    Drain();
    std::lock_guard lock(mutex_);
    if (--busy_ == 0) done_.notify_one();
  }
}

}  // namespace zn

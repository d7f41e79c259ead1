/*
 * Works off a job list with threads that claim entries through one shared atomic counter, and
 * gathers the messages of jobs that throw, in the order they fail.
 */
#include "jobs.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace assets::art {

std::vector<std::string> RunJobs(const JobList& jobs, unsigned threads) {
  std::atomic<size_t> next{0};
  std::mutex failures_mutex;
  std::vector<std::string> failures;
  auto worker = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      try {
        jobs[i].run();
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> lock(failures_mutex);
        failures.push_back(jobs[i].name + ": " + e.what());
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
  // The threads hold references to this function's locals, so they must end before it returns.
  for (auto& t : pool) t.join();
  return failures;
}

}  // namespace assets::art

// The generator's work as a list of independent jobs run on every core.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assets::art {

struct Job {
  std::string name;
  std::function<void()> run;
};

using JobList = std::vector<Job>;

// Runs every job on up to `threads` threads; returns the failures' messages.
std::vector<std::string> RunJobs(const JobList& jobs, unsigned threads);

void AddCharacterJobs(JobList& jobs);
void AddBackgroundJobs(JobList& jobs);
void AddUiJobs(JobList& jobs);
void AddPromoJobs(JobList& jobs);
// The browser page's icons (192, 512 and a maskable 512 pixels) into `dir`.
void WriteWebIcons(const std::filesystem::path& dir);

// Draws one sheet of everything found under `resources`, for review.
void WriteContactSheet(const std::string& out_png, const std::string& resources);

}  // namespace assets::art

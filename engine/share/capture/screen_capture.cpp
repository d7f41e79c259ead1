/*
 * Requests screenshots from FrameCapture and loads saved pictures back after a delay. LoadAfter
 * only queues; Step has to be called repeatedly to take out the loads that are due, read their
 * files and post the callbacks to MainQueue. A shared generation number lets capture callbacks
 * from before ResetForNewProcess be ignored.
 */
#include "engine/share/capture/screen_capture.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/main_queue.h"
#include "engine/core/time.h"
#include "engine/render/capture.h"
#include "engine/services/application.h"

namespace zn {
namespace {

struct PendingLoad {
  std::string path;
  double due = 0;
  ScreenCapture::Callback callback;
  uint64_t generation = 0;
};

struct CaptureState {
  std::vector<PendingLoad> loads;
  bool fail_next = false;
  int written = 0;
  uint64_t generation = 1;  // a new process forgets captures still in flight
};

CaptureState& S() {
  static CaptureState s;
  return s;
}

}  // namespace

void ScreenCapture::Step() {
  if (S().loads.empty()) return;
  std::vector<PendingLoad> due;
  auto& loads = S().loads;
  for (size_t i = 0; i < loads.size();) {
    // The small tolerance lets a load run on time when rounding puts its due time a hair above the
    // clock.
    if (loads[i].due <= Time::unscaledTime + 1e-9) {
      due.push_back(std::move(loads[i]));
      // The index stays, since the next element moves into this place.
      loads.erase(loads.begin() + long(i));
    } else {
      ++i;
    }
  }
  for (auto& load : due) {
    std::shared_ptr<Sprite> picture;
    std::error_code ec;
    if (std::filesystem::is_regular_file(load.path, ec)) {
      if (auto tex = Texture::FromFileNow(load.path, "capture:" + load.path)) picture = Sprite::Whole(tex, 100);
    }
    if (!picture) Log::Error("Capture: could not load '" + load.path + "'");
    // The callback runs from the queue, not inside Step, and gets a null picture when loading
    // failed.
    MainQueue::Post([cb = std::move(load.callback), picture] {
      if (cb) cb(picture);
    });
  }
}

// Refusing separators and a leading dot keeps the file directly in the data folder; ".." is
// refused too. An empty result means refused.
std::string ScreenCapture::PathFor(const std::string& file_name) {
  if (file_name.empty() || file_name[0] == '.' || file_name.find('/') != std::string::npos ||
      file_name.find('\\') != std::string::npos)
    return {};
  const std::string& folder = Application::persistentDataPath();
  return (folder.empty() ? std::string(".") : folder) + "/" + file_name;
}

void ScreenCapture::CaptureScreenshot(const std::string& file_name) {
  std::string path = PathFor(file_name);
  if (path.empty()) {
    Log::Error("Capture: refused file name '" + file_name + "'");
    return;
  }
  std::error_code ec;
  // Removes the earlier picture so that a failed capture cannot be mistaken for a new one by a
  // later load.
  std::filesystem::remove(path, ec);
  bool fail = S().fail_next;
  S().fail_next = false;
  uint64_t generation = S().generation;
  if (fail) {
    // The next frame fails to be captured, as a phone's capture may.
    FrameCapture::RequestNext([path, generation](SDL_Surface*) {
      if (generation == S().generation) Log::Error("Capture: no picture written to '" + path + "'");
    });
    return;
  }
  FrameCapture::RequestNextPng(path, [generation](bool written) {
    if (generation != S().generation) return;
    if (written) ++S().written;
  });
}

// A refused name is queued with an empty path, so its callback still comes, with a null picture.
void ScreenCapture::LoadAfter(const std::string& file_name, double delay_seconds, Callback callback) {
  std::string path = PathFor(file_name);
  S().loads.push_back({path, Time::unscaledTime + delay_seconds, std::move(callback), S().generation});
}

void ScreenCapture::FailNextCapture() { S().fail_next = true; }
int ScreenCapture::CapturesWritten() { return S().written; }

void ScreenCapture::ResetForNewProcess() {
  S().loads.clear();
  S().fail_next = false;
  S().written = 0;
  // Counts on instead of restarting at 1, so captures in flight cannot match again.
  ++S().generation;
}

}  // namespace zn

#pragma once
// Animated GIF pictures: encoding frames into a looping GIF (one palette for all frames, chosen
// by a proper quantiser, later frames stored as what changed), reading a GIF's size and frame
// count back, and a job that does the encoding on a helper thread.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zn {

// Frames as the renderer draws them (32-bit 0xAARRGGBB pixels, straight alpha, rows without
// padding), all of one size, shown one after another at `fps` frames a second, looping.
struct GifMovie {
  int width = 0, height = 0;
  double fps = 15;
  std::vector<std::vector<uint32_t>> frames;
};

struct GifInfo {
  int width = 0, height = 0, frames = 0;
  bool loops = false;  // carries the loop-forever marker
};

// The GIF file's bytes, or empty with the reason in `error`. `progress` hears 0..1 along the
// way and may return false to stop early (an empty result, error "stopped").
std::string EncodeGif(const GifMovie& movie, const std::function<bool(float)>& progress = {},
                      std::string* error = nullptr);

// Decodes every frame of a GIF file; nullopt (with the reason in `error`) when it cannot be read.
std::optional<GifInfo> ReadGifInfo(const std::string& path, std::string* error = nullptr);

// Encodes a movie and writes it to `path` (atomically) on a thread of its own, then reads the
// file back to check it. The owner polls; nothing is called back, so the thread touches only
// the job. Destroying an unfinished job stops the encoding and waits for the thread.
class GifExportJob {
 public:
  GifExportJob(GifMovie movie, std::string path);
  ~GifExportJob();
  GifExportJob(const GifExportJob&) = delete;
  GifExportJob& operator=(const GifExportJob&) = delete;

  const std::string& path() const { return path_; }
  // 0..1 while encoding.
  float progress() const { return progress_.load(std::memory_order_relaxed); }
  bool finished() const { return finished_.load(std::memory_order_acquire); }
  // Valid once finished(): the file is written and reads back as `info`, or `error` says why not.
  bool succeeded() const { return finished() && error_.empty(); }
  const std::string& error() const { return error_; }
  const GifInfo& info() const { return info_; }
  double seconds() const { return seconds_; }  // encoding and writing, wall time
  size_t bytes() const { return bytes_; }
  // Blocks until the thread is done.
  void Wait();

 private:
  void Run();
  GifMovie movie_;
  std::string path_;
  std::atomic<float> progress_{0};
  std::atomic<bool> finished_{false};
  std::atomic<bool> stop_{false};
  std::string error_;
  GifInfo info_;
  double seconds_ = 0;
  size_t bytes_ = 0;
  std::thread thread_;
};

}  // namespace zn

#include "engine/render/capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/png_io.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screen_layer.h"
#include "engine/render/software_backend.h"
#include "engine/services/safe_file.h"
#include "engine/services/screen.h"

namespace zn {
namespace {

struct PngRequest {
  std::string file;
  std::function<void(bool)> done;
};

struct CaptureState {
  std::vector<FrameCapture::Fn> requests;
  std::vector<PngRequest> png_requests;
  std::function<SDL_Surface*()> source;
  std::unique_ptr<SoftwareFrame> frame;
};

CaptureState& C() {
  static CaptureState s;
  return s;
}

SoftwareFrame& Frame() {
  if (!C().frame) C().frame = std::make_unique<SoftwareFrame>();
  return *C().frame;
}

// The screen seen as another size for one drawing; the real size (and its layout) come back after.
class ScopedScreenSize {
 public:
  // A picture of its own size has no notch: the insets wait until the drawing is done.
  ScopedScreenSize(int w, int h) : w_(Screen::width()), h_(Screen::height()), insets_(Screen::safeInsets()) {
    Screen::SetSize(w, h);
    Screen::SetSafeInsets({});
  }
  ~ScopedScreenSize() {
    Screen::SetSize(w_, h_);
    Screen::SetSafeInsets(insets_);
    PrepareScreenLayers();
  }
  ScopedScreenSize(const ScopedScreenSize&) = delete;
  ScopedScreenSize& operator=(const ScopedScreenSize&) = delete;

 private:
  int w_, h_;
  ScreenInsets insets_;
};

// A write-only stream that appends to a string.
SDL_RWops* StringWriter(std::string* out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = out;
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(ctx->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* ctx) -> int {
    SDL_FreeRW(ctx);
    return 0;
  };
  return rw;
}

// Frames are ARGB8888: those are written straight from their rows, without a converted copy.
bool WriteArgb(SDL_Surface* surface, std::string* bytes, std::string* error) {
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
    *error = SDL_GetError();
    return false;
  }
  bool ok = WritePng(static_cast<const uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4, {}, bytes, error);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return ok;
}

bool IsArgb(SDL_Surface* surface) { return surface->format->format == SDL_PIXELFORMAT_ARGB8888 && surface->pitch % 4 == 0; }

// A picture is never left half written: a full disk fails here, not in whoever reads it.
bool WritePicture(const std::string& file, const std::string& png) {
  std::string why;
  if (WriteFileAtomically(file, png, &why, {.durable = false})) return true;
  Log::Error("Could not write the picture: " + why);
  return false;
}

// Each k × k block of an ARGB8888 picture becomes one pixel of their average.
SDL_Surface* AverageDown(SDL_Surface* big, int k) {
  const int w = big->w / k, h = big->h / k;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    Log::Error(std::string("No memory for a picture: ") + SDL_GetError());
    return nullptr;
  }
  const int src_pitch = big->pitch / 4, dst_pitch = out->pitch / 4;
  const auto* src = static_cast<const uint32_t*>(big->pixels);
  auto* dst = static_cast<uint32_t*>(out->pixels);
  const uint32_t n = uint32_t(k * k);
  if (k == 2) {  // the usual case, kept simple enough for the compiler to vectorise
    constexpr uint32_t kLanes = 0x00FF00FFu, kHalf = 0x00020002u;
    for (int y = 0; y < h; ++y) {
      const uint32_t* a = src + size_t(2 * y) * src_pitch;
      const uint32_t* b = a + src_pitch;
      uint32_t* d = dst + size_t(y) * dst_pitch;
      for (int x = 0; x < w; ++x) {
        uint32_t p0 = a[2 * x], p1 = a[2 * x + 1], p2 = b[2 * x], p3 = b[2 * x + 1];
        uint32_t rb = (p0 & kLanes) + (p1 & kLanes) + (p2 & kLanes) + (p3 & kLanes) + kHalf;
        uint32_t ag = ((p0 >> 8) & kLanes) + ((p1 >> 8) & kLanes) + ((p2 >> 8) & kLanes) + ((p3 >> 8) & kLanes) + kHalf;
        d[x] = ((rb >> 2) & kLanes) | (((ag >> 2) & kLanes) << 8);
      }
    }
    return out;
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Two channels to a word, sixteen bits apart: at most 16 × 255 in each lane.
      uint32_t rb = 0, ag = 0;
      for (int dy = 0; dy < k; ++dy) {
        const uint32_t* row = src + size_t(y * k + dy) * src_pitch + size_t(x) * k;
        for (int dx = 0; dx < k; ++dx) {
          rb += row[dx] & 0x00FF00FFu;
          ag += (row[dx] >> 8) & 0x00FF00FFu;
        }
      }
      auto lane = [n](uint32_t sum, int shift) { return (((sum >> shift) & 0xFFFFu) + n / 2) / n; };
      dst[size_t(y) * dst_pitch + x] = lane(ag, 16) << 24 | lane(rb, 16) << 16 | lane(ag, 0) << 8 | lane(rb, 0);
    }
  return out;
}

}  // namespace

SoftwareFrame::SoftwareFrame() = default;
SoftwareFrame::~SoftwareFrame() { ReleasePixels(); }

void SoftwareFrame::ReleasePixels() {
  if (backend_) backend_->SetDirectTarget(nullptr);
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

void SoftwareFrame::RedrawWhole() {
  if (backend_) backend_->InvalidateTarget();
}

void SoftwareFrame::MakeRenderer() {
  if (scene_) return;
  auto backend = std::make_unique<SoftwareBackend>(nullptr);
  backend_ = backend.get();
  scene_ = std::make_unique<SceneRenderer>(std::move(backend));
  scene_->SetDrawInterface(interface_);
  // Frames in memory are drawn now and then, for a picture: they keep no picture they do not show.
  scene_->SetIdleBudget(0);
}

SDL_Surface* SoftwareFrame::Render() {
  MakeRenderer();
  if (!surface_ || surface_->w != Screen::width() || surface_->h != Screen::height()) {
    ReleasePixels();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
      Log::Error(std::string("No memory for a frame: ") + SDL_GetError());
      return nullptr;
    }
  }
  backend_->SetDirectTarget(surface_);  // draw straight into the picture: no extra copy
  scene_->DrawFrame();
  return surface_;
}

bool SoftwareFrame::WritePng(const std::string& file, std::string* bytes) {
  if (!bytes) {
    std::string png;
    return WritePng({}, &png) && WritePicture(file, png);
  }
  MakeRenderer();
  backend_->SetDirectTarget(nullptr);  // the frame is only recorded, then drawn band by band
  scene_->DrawFrame();
  const int w = std::max(1, Screen::width()), h = std::max(1, Screen::height());
  constexpr int kBandRows = 128;
  std::vector<uint32_t> band(size_t(w) * size_t(std::min(h, kBandRows)));
  PngWriter png({}, bytes);
  bool ok = png.Begin(w, h);
  for (int y = 0; ok && y < h; y += kBandRows) {
    int n = std::min(kBandRows, h - y);
    backend_->DrawBand({band.data(), w, n, w, y});
    ok = png.Rows(band.data(), n, w);
  }
  ok = ok && png.End();
  if (!ok) Log::Error("Could not encode a picture: " + png.error());
  return ok;
}

void SoftwareFrame::SetDrawInterface(bool draw) {
  interface_ = draw;
  if (scene_) scene_->SetDrawInterface(draw);
}

void FrameCapture::RequestNext(Fn fn) { C().requests.push_back(std::move(fn)); }

void FrameCapture::RequestNextPng(std::string file, std::function<void(bool written)> done) {
  C().png_requests.push_back({std::move(file), std::move(done)});
}

bool FrameCapture::HasRequests() { return !C().requests.empty() || !C().png_requests.empty(); }

void FrameCapture::Deliver(SDL_Surface* frame) {
  auto requests = std::move(C().requests);
  auto png_requests = std::move(C().png_requests);
  C().requests.clear();
  C().png_requests.clear();
  for (auto& fn : requests) fn(frame);
  for (auto& r : png_requests) {
    bool written = frame && SavePng(frame, r.file);
    if (r.done) r.done(written);
  }
}

void FrameCapture::SetSnapshotSource(std::function<SDL_Surface*()> source) { C().source = std::move(source); }

SDL_Surface* FrameCapture::Snapshot() {
  if (C().source) return C().source();
  SDL_Surface* s = Frame().Render();
  SDL_Surface* copy = s ? SDL_DuplicateSurface(s) : nullptr;
  Frame().ReleasePixels();
  return copy;
}


bool FrameCapture::SavePng(SDL_Surface* surface, const std::string& file) {
  if (!surface) return false;
  std::string png = EncodePng(surface);
  return !png.empty() && WritePicture(file, png);  // an empty one said why
}

std::string FrameCapture::EncodePng(SDL_Surface* surface) {
  std::string out;
  if (!surface) return out;
  if (IsArgb(surface)) {
    std::string error;
    if (WriteArgb(surface, &out, &error)) return out;
    Log::Error("Could not encode a picture: " + error);
    return {};
  }
  SDL_RWops* rw = StringWriter(&out);
  if (!rw) {
    Log::Error(std::string("No memory to encode a picture: ") + SDL_GetError());
    return out;
  }
  if (IMG_SavePNG_RW(surface, rw, /*freedst=*/1) != 0) {
    Log::Error(std::string("Could not encode a picture: ") + IMG_GetError());
    out.clear();
  }
  return out;
}

SDL_Surface* FrameCapture::RenderAt(int w, int h, bool interface, int supersample) {
  const int k = supersample;
  if (w <= 0 || h <= 0 || k < 1 || k > 4 || w * k > 8192 || h * k > 8192) {
    Log::Error("No drawing at " + std::to_string(w) + " x " + std::to_string(h) + " (x" + std::to_string(k) + ")");
    return nullptr;
  }
  // The frame in memory draws it: without a window it holds the pictures of the game's last
  // picture (most often the very screen drawn now), which a frame of its own would read again.
  SoftwareFrame& frame = Frame();
  frame.SetDrawInterface(interface);
  SDL_Surface* drawn = nullptr;
  {
    ScopedScreenSize size(w * k, h * k);
    drawn = frame.Render();
  }
  frame.SetDrawInterface(true);
  if (!drawn) return nullptr;
  return k == 1 ? SDL_DuplicateSurface(drawn) : AverageDown(drawn, k);
}

void FrameCapture::ReleaseOffscreen() { C().frame.reset(); }

void FrameCapture::DiscardPictures() {
  if (C().frame && C().frame->renderer()) C().frame->renderer()->DiscardPictures();
  if (C().frame) C().frame->RedrawWhole();
}

bool FrameCapture::SaveSnapshot(const std::string& file) {
  if (!C().source) return Frame().WritePng(file);  // drawn in memory: straight into the file
  SDL_Surface* s = Snapshot();
  if (!s) return false;
  bool ok = SavePng(s, file);
  SDL_FreeSurface(s);
  return ok;
}

void FrameCapture::DeliverFromMemory() {
  if (!HasRequests()) return;
  // Pictures to write are drawn band by band into their files; only someone who wants the
  // pixels themselves gets a whole frame, for the moment it takes.
  auto png_requests = std::move(C().png_requests);
  C().png_requests.clear();
  for (auto& r : png_requests) {
    bool written = Frame().WritePng(r.file);
    if (r.done) r.done(written);
  }
  if (C().requests.empty()) return;
  Deliver(Frame().Render());
  Frame().ReleasePixels();
}

void FrameCapture::Reset() {
  C().requests.clear();
  C().png_requests.clear();
  C().frame.reset();
}

}  // namespace zn

#include "engine/render/capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screen_layer.h"
#include "engine/render/software_backend.h"
#include "engine/services/safe_file.h"
#include "engine/services/screen.h"

namespace zn {
namespace {

struct CaptureState {
  std::vector<FrameCapture::Fn> requests;
  std::function<SDL_Surface*()> source;
  std::unique_ptr<SoftwareFrame> frame;
  std::unique_ptr<SoftwareFrame> offscreen;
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
  ScopedScreenSize(int w, int h) : w_(Screen::width()), h_(Screen::height()), safe_(Screen::safeArea()) {
    Screen::SetSize(w, h);
  }
  ~ScopedScreenSize() {
    Screen::SetSize(w_, h_);
    Screen::SetSafeArea(safe_);
    PrepareScreenLayers();
  }
  ScopedScreenSize(const ScopedScreenSize&) = delete;
  ScopedScreenSize& operator=(const ScopedScreenSize&) = delete;

 private:
  int w_, h_;
  Rect safe_;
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
SoftwareFrame::~SoftwareFrame() { Reset(); }

void SoftwareFrame::Reset() {
  scene_.reset();
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

SDL_Surface* SoftwareFrame::Render() {
  if (!surface_ || surface_->w != Screen::width() || surface_->h != Screen::height()) {
    Reset();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
      Log::Error(std::string("No memory for a frame: ") + SDL_GetError());
      return nullptr;
    }
    auto backend = std::make_unique<SoftwareBackend>(nullptr);
    backend->SetDirectTarget(surface_);  // draw straight into the picture: no extra copy
    scene_ = std::make_unique<SceneRenderer>(std::move(backend));
    scene_->SetDrawInterface(interface_);
  }
  scene_->DrawFrame();
  return surface_;
}

void SoftwareFrame::SetDrawInterface(bool draw) {
  interface_ = draw;
  if (scene_) scene_->SetDrawInterface(draw);
}

void FrameCapture::RequestNext(Fn fn) { C().requests.push_back(std::move(fn)); }

bool FrameCapture::HasRequests() { return !C().requests.empty(); }

void FrameCapture::Deliver(SDL_Surface* frame) {
  auto requests = std::move(C().requests);
  C().requests.clear();
  for (auto& fn : requests) fn(frame);
}

void FrameCapture::SetSnapshotSource(std::function<SDL_Surface*()> source) { C().source = std::move(source); }

SDL_Surface* FrameCapture::Snapshot() {
  if (C().source) return C().source();
  SDL_Surface* s = Frame().Render();
  return s ? SDL_DuplicateSurface(s) : nullptr;
}

bool FrameCapture::SavePng(SDL_Surface* surface, const std::string& file) {
  if (!surface) return false;
  std::string png = EncodePng(surface), why;
  if (png.empty()) return false;  // said why
  // A picture is never left half written: a full disk fails here, not in whoever reads it.
  if (!WriteFileAtomically(file, png, &why, {.durable = false})) {
    Log::Error("Could not write the picture: " + why);
    return false;
  }
  return true;
}

std::string FrameCapture::EncodePng(SDL_Surface* surface) {
  std::string out;
  if (!surface) return out;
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
  if (!C().offscreen) C().offscreen = std::make_unique<SoftwareFrame>();
  C().offscreen->SetDrawInterface(interface);
  SDL_Surface* drawn = nullptr;
  {
    ScopedScreenSize size(w * k, h * k);
    drawn = C().offscreen->Render();
  }
  if (!drawn) return nullptr;
  return k == 1 ? SDL_DuplicateSurface(drawn) : AverageDown(drawn, k);
}

void FrameCapture::ReleaseOffscreen() { C().offscreen.reset(); }

bool FrameCapture::SaveSnapshot(const std::string& file) {
  SDL_Surface* s = Snapshot();
  if (!s) return false;
  bool ok = SavePng(s, file);
  SDL_FreeSurface(s);
  return ok;
}

void FrameCapture::DeliverFromMemory() {
  if (HasRequests()) Deliver(Frame().Render());
}

void FrameCapture::Reset() {
  C().requests.clear();
  C().offscreen.reset();
}

}  // namespace zn

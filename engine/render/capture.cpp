#include "engine/render/capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/render/scene_renderer.h"
#include "engine/services/safe_file.h"
#include "engine/services/screen.h"

namespace zn {
namespace {

struct CaptureState {
  std::vector<FrameCapture::Fn> requests;
  std::function<SDL_Surface*()> source;
  std::unique_ptr<SoftwareFrame> frame;
};

CaptureState& C() {
  static CaptureState s;
  return s;
}

// An SDL stream that collects what is written into a string, so a picture is encoded whole in
// memory and reaches the disk in one checked, atomic write.
struct MemoryOut {
  std::string bytes;
  size_t at = 0;
};

Sint64 MemSize(SDL_RWops* rw) { return Sint64(static_cast<MemoryOut*>(rw->hidden.unknown.data1)->bytes.size()); }

Sint64 MemSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* m = static_cast<MemoryOut*>(rw->hidden.unknown.data1);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(m->at) : Sint64(m->bytes.size());
  if (base + offset < 0) return SDL_SetError("seek before the start");
  m->at = size_t(base + offset);
  return Sint64(m->at);
}

size_t MemRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t MemWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* m = static_cast<MemoryOut*>(rw->hidden.unknown.data1);
  size_t n = size * count;
  if (m->bytes.size() < m->at + n) m->bytes.resize(m->at + n);
  std::memcpy(m->bytes.data() + m->at, data, n);
  m->at += n;
  return count;
}

int MemClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

bool EncodePng(SDL_Surface* surface, std::string* png) {
  MemoryOut out;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  rw->size = MemSize;
  rw->seek = MemSeek;
  rw->read = MemRead;
  rw->write = MemWrite;
  rw->close = MemClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &out;
  if (IMG_SavePNG_RW(surface, rw, /*freedst=*/1) != 0 || out.bytes.empty()) return false;
  *png = std::move(out.bytes);
  return true;
}

SoftwareFrame& Frame() {
  if (!C().frame) C().frame = std::make_unique<SoftwareFrame>();
  return *C().frame;
}

}  // namespace

SoftwareFrame::SoftwareFrame() = default;
SoftwareFrame::~SoftwareFrame() { Reset(); }

void SoftwareFrame::Reset() {
  scene_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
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
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
      Log::Error(std::string("No software renderer: ") + SDL_GetError());
      Reset();
      return nullptr;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_);
    scene_->SetSoftwareTarget(surface_);  // draw straight into the picture: no extra copy
  }
  scene_->DrawFrame();
  SDL_RenderFlush(renderer_);
  return surface_;
}

void FrameCapture::RequestNext(Fn fn) {
  C().requests.push_back(std::move(fn));
  Loop::SetRenderWanted(true);
}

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
  std::string png, why;
  if (!EncodePng(surface, &png)) {
    Log::Error("Could not encode the picture for '" + file + "': " + IMG_GetError());
    return false;
  }
  // A picture is never left half written: a full disk fails here, not in whoever reads it.
  if (!WriteFileAtomically(file, png, &why, {.durable = false, .mode = 0644})) {
    Log::Error("Could not write the picture: " + why);
    return false;
  }
  return true;
}

bool FrameCapture::SaveSnapshot(const std::string& file) {
  SDL_Surface* s = Snapshot();
  if (!s) return false;
  bool ok = SavePng(s, file);
  SDL_FreeSurface(s);
  return ok;
}

void FrameCapture::InstallHeadless() {
  Loop::SetRenderWanted(false);
  Loop::Add(Phase::Render, "render.headless", [] {
    if (HasRequests()) Deliver(Frame().Render());
    Loop::SetRenderWanted(false);
  });
}

void FrameCapture::Reset() {
  C().requests.clear();
}

}  // namespace zn

#include "engine/render/capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/software_backend.h"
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

SoftwareFrame& Frame() {
  if (!C().frame) C().frame = std::make_unique<SoftwareFrame>();
  return *C().frame;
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
  }
  scene_->DrawFrame();
  return surface_;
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
  if (IMG_SavePNG(surface, file.c_str()) != 0) {
    Log::Error("Could not write '" + file + "': " + IMG_GetError());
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

void FrameCapture::DeliverFromMemory() {
  if (HasRequests()) Deliver(Frame().Render());
}

void FrameCapture::Reset() {
  C().requests.clear();
}

}  // namespace zn

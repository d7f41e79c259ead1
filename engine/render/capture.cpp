#include "engine/render/capture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/loop.h"
#include "engine/render/scene_renderer.h"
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

#pragma once
// Pictures of the frame: the next rendered frame for whoever asks (the screen-capture
// facility), and the current picture at once (scenario screenshots).
#include <functional>
#include <memory>
#include <string>

struct SDL_Surface;

namespace zn {

class SceneRenderer;

class SoftwareBackend;

// Our own blitter drawing into memory at the screen's size.
class SoftwareFrame {
 public:
  SoftwareFrame();
  ~SoftwareFrame();
  // Draws the current scene; the surface stays owned by the frame (valid until the next call
  // or ReleasePixels).
  SDL_Surface* Render();
  // Draws the current scene band by band straight into a PNG (the file, or appended to `bytes`
  // when given), without a whole frame in memory. False (and an error line) on failure.
  bool WritePng(const std::string& file, std::string* bytes = nullptr);
  // Frees the frame's pixels; its pictures stay for the next drawing.
  void ReleasePixels();
  // The next Render draws every pixel again, not only what changed since the last one (to
  // measure a whole frame).
  void RedrawWhole();
  const SceneRenderer* renderer() const { return scene_.get(); }
  SceneRenderer* renderer() { return scene_.get(); }
  // See SceneRenderer::SetDrawInterface.
  void SetDrawInterface(bool draw);

 private:
  void MakeRenderer();
  bool interface_ = true;
  SDL_Surface* surface_ = nullptr;
  SoftwareBackend* backend_ = nullptr;  // scene_'s
  std::unique_ptr<SceneRenderer> scene_;
};

class FrameCapture {
 public:
  using Fn = std::function<void(SDL_Surface* frame)>;
  // Called with the next rendered frame (the surface lives only during the call).
  static void RequestNext(Fn fn);
  // The next rendered frame written to `file` as a PNG; `done` says whether it was (a failure
  // has its error line).
  static void RequestNextPng(std::string file, std::function<void(bool written)> done);
  static bool HasRequests();
  // Backends call this after drawing a frame while requests wait.
  static void Deliver(SDL_Surface* frame);

  // Where the current picture comes from: the window reads back its own; without one it is
  // drawn in memory. The returned surface belongs to the caller.
  static void SetSnapshotSource(std::function<SDL_Surface*()> source);
  static SDL_Surface* Snapshot();
  // Writes the current picture as a PNG; false (and an error line) on failure.
  static bool SaveSnapshot(const std::string& file);
  static bool SavePng(SDL_Surface* surface, const std::string& file);
  // The picture as PNG file contents; empty (and an error line) on failure.
  static std::string EncodePng(SDL_Surface* surface);

  // Draws the current scene in memory as a screen of w × h pixels would show it (the layout
  // follows that size for the one drawing and is restored after), with or without the
  // interface over the world. For recordings and thumbnails at a size of their own. With
  // `supersample` k > 1 the drawing is made k times larger and averaged down, for smooth edges.
  // The surface (ARGB8888) belongs to the caller; nullptr (and an error line) on failure.
  static SDL_Surface* RenderAt(int w, int h, bool interface, int supersample = 1);
  // Frees what RenderAt keeps between drawings (its pixels and picture copies: those of the
  // frame in memory, which reads them again when next asked for a picture).
  static void ReleaseOffscreen();
  // The frame in memory's pictures are let go of, as a lost rendering device loses a window's:
  // each is made again from its source when next drawn.
  static void DiscardPictures();

  // Without a window: draws the frame in memory for the requests that wait, if any.
  static void DeliverFromMemory();
  static void Reset();
};

}  // namespace zn

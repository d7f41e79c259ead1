/*
 * Chooses the drawing backend for a renderer and supplies the default way to turn a texture into a
 * picture.
 */
#include "engine/render/backend.h"

#include <SDL.h>

#include "engine/render/sdl_backend.h"
#include "engine/render/software_backend.h"
#include "engine/render/sprite.h"

namespace zn {

std::unique_ptr<Backend> Backend::For(SDL_Renderer* renderer, bool force_sdl) {
  SDL_RendererInfo info{};
  // A null renderer or a failed query counts as not software, and so gets SdlBackend.
  bool software = !force_sdl && renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (software) return std::make_unique<SoftwareBackend>(renderer);
  return std::make_unique<SdlBackend>(renderer);
}

std::unique_ptr<Picture> Backend::MakeTexturePicture(const std::shared_ptr<Texture>& texture) {
  if (!texture) return nullptr;
  auto picture = MakePicture(texture->surface(), PictureKind::Texture, texture->path());
  // Released only after success: a failed upload leaves the texture its pixels.
  if (picture) texture->ReleasePixels();
  return picture;
}

}  // namespace zn

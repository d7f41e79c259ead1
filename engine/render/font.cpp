#include "engine/render/font.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"

namespace zn {
namespace {

struct FontState {
  bool searched = false;
  std::string file;
  std::map<int, TTF_Font*> sizes;
};

FontState& F() {
  static FontState s;
  return s;
}

}  // namespace

const std::string& Fonts::File() {
  FontState& s = F();
  if (!s.searched) {
    s.searched = true;
    s.file = SearchFile();
    if (s.file.empty()) Log::Error("No font found (install fonts-comfortaa or fonts-dejavu-core); text will not show");
  }
  return s.file;
}

TTF_Font* Fonts::Get(int pixel_size) {
  pixel_size = std::clamp(pixel_size, 4, 512);
  FontState& s = F();
  if (auto it = s.sizes.find(pixel_size); it != s.sizes.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    return nullptr;
  }
  if (File().empty()) return nullptr;
  TTF_Font* font = TTF_OpenFont(File().c_str(), pixel_size);
  if (!font) Log::Error("Font '" + File() + "' could not be opened: " + TTF_GetError());
  s.sizes[pixel_size] = font;
  return font;
}

void Fonts::CloseAll() {
  for (auto& [size, font] : F().sizes)
    if (font) TTF_CloseFont(font);
  F().sizes.clear();
}

}  // namespace zn

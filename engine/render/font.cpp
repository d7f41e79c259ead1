#include "engine/render/font.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/log.h"

namespace zn {
namespace {

struct FontState {
  std::vector<std::string> families;
  bool searched = false;
  std::string file;
  std::map<int, TTF_Font*> sizes;
};

FontState& F() {
  static FontState s;
  return s;
}

}  // namespace

void Fonts::SetFamilies(std::vector<std::string> families) {
  if (families == F().families) return;
  CloseAll();
  F().families = std::move(families);
  F().searched = false;
  F().file.clear();
}

const std::string& Fonts::File() {
  FontState& s = F();
  if (!s.searched) {
    s.searched = true;
    s.file = SearchFile(s.families);
    if (s.file.empty()) {
      std::string names;
      for (const std::string& family : s.families) names += family + ", ";
      Log::Error("No font found (looked for " + names + "any sans); text will not show");
    }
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

int Fonts::SizeToFit(const std::string& text, int pixel_size, int width) {
  auto width_at = [&](int size) {
    int w = 0, h = 0;
    TTF_Font* font = Get(size);
    return font && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
  };
  int w = width_at(pixel_size);
  if (w <= width || w <= 0) return pixel_size;
  // Glyphs grow about in step with the size: start from the proportional guess, then step down.
  int size = std::max(4, int(float(pixel_size) * float(width) / float(w)));
  while (size > 4 && width_at(size) > width) --size;
  return size;
}

SurfacePtr Fonts::Render(const std::string& text, int pixel_size, int wrap_px, int outline_px, int line_align) {
  TTF_Font* font = Get(pixel_size);
  if (!font) return nullptr;
  TTF_SetFontOutline(font, outline_px);
  static constexpr int kLineAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
  TTF_SetFontWrappedAlign(font, kLineAlign[std::clamp(line_align, 0, 2)]);
  SDL_Color white{255, 255, 255, 255};
  SDL_Surface* s = wrap_px > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(wrap_px))
                               : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  TTF_SetFontOutline(font, 0);
  TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT);
  return SurfacePtr(s);
}

void Fonts::CloseAll() {
  for (auto& [size, font] : F().sizes)
    if (font) TTF_CloseFont(font);
  F().sizes.clear();
}

}  // namespace zn

#pragma once
// The game's font, found through fontconfig ("Comfortaa" bold, else "DejaVu Sans" bold), opened
// with SDL_ttf at each pixel size it is asked for.
#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace zn {

class Fonts {
 public:
  // The font at that pixel size (cached), or nullptr when no font file could be found.
  static TTF_Font* Get(int pixel_size);
  static const std::string& File();
  static void CloseAll();
};

}  // namespace zn

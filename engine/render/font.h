#pragma once
// The game's font, opened with SDL_ttf at each pixel size it is asked for. Where the file is
// comes from the platform's font search: fontconfig on the desktop ("Comfortaa" bold, else
// "DejaVu Sans" bold), the font packed beside the resources in a browser.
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

 private:
  // The platform's answer (font_fontconfig.cpp or font_packaged.cpp); empty when it has none.
  static std::string SearchFile();
};

}  // namespace zn

#pragma once
// The game's font, opened with SDL_ttf at each pixel size it is asked for. The file comes from
// the platform's font search: on the desktop the bold face of the first family fontconfig has
// (the game names them at boot), else any bold sans; in a browser the font packed beside the
// resources.
#include <map>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

typedef struct _TTF_Font TTF_Font;

namespace zn {

class Fonts {
 public:
  // The families to look for, best first; the next File() call searches again.
  static void SetFamilies(std::vector<std::string> families);
  // The font at that pixel size (cached), or nullptr when no font file could be found.
  static TTF_Font* Get(int pixel_size);
  // The pixel size at which `text` fits on one line in `width` pixels: `pixel_size` itself when
  // it already fits, else the largest smaller one that does (never below 4).
  static int SizeToFit(const std::string& text, int pixel_size, int width);
  static const std::string& File();
  static void CloseAll();
  // White text (straight alpha), wrapped at `wrap_px` when it is above 0 and drawn with an
  // outline of `outline_px` when that is above 0; null when there is no font or nothing to draw.
  // Wrapped lines line up on the left (0), the centre (1) or the right (2) of the block.
  static SurfacePtr Render(const std::string& text, int pixel_size, int wrap_px, int outline_px, int line_align = 0);

 private:
  // The platform's answer (font_fontconfig.cpp or font_packaged.cpp); empty when it has none.
  static std::string SearchFile(const std::vector<std::string>& families);
};

}  // namespace zn

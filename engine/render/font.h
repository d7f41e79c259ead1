#pragma once
// The game's fonts, opened with SDL_ttf at each pixel size they are asked for. The files come
// from the platform's font search: on the desktop the bold face of each family fontconfig has
// (the game names them at boot, best first), then any bold sans; in a browser the font packed
// beside the resources. A text is drawn in the first of them that has every one of its letters,
// so a later family stands in for the letters an earlier one lacks.
//
// Texts fit their box: Fit breaks a text into lines at its spaces and, where it still does not
// fit, makes it smaller, never cut.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

typedef struct _TTF_Font TTF_Font;

namespace zn {

class Fonts {
 public:
  static constexpr int kMinPixelSize = 4;

  // The room a text keeps free inside its box on the left and the right, so that no word runs
  // edge to edge in any language: a third of its size, at most an eighth of the box's width.
  static int SideMargin(int pixel_size, int box_width) {
    return std::min(pixel_size / 3, box_width / 8);
  }

  // The families to look for, best first. The search for their files begins at once on a
  // helper thread; the next File() call takes its answer (or waits for it).
  static void SetFamilies(std::vector<std::string> families);
  // The first font at that pixel size (cached), or nullptr when no font file could be found.
  static TTF_Font* Get(int pixel_size);
  // The first font that shows every letter of `text` at that size (the first font when none does).
  static TTF_Font* For(const std::string& text, int pixel_size);
  // The file of the first font, and of every font in the order they stand in for each other.
  static const std::string& File();
  static const std::vector<std::string>& Files();

  struct Fitted {
    std::string lines;  // the text, broken into lines by '\n'
    int size = 0;       // pixel size
    int width = 0, height = 0;  // of the block of lines, pixels
  };
  // `text` at `pixel_size`, or the largest smaller size at which it fits `width` × `height`
  // pixels (height <= 0: any height), broken at its spaces when `wrap` (else only at its own
  // line breaks). Below kMinPixelSize it no longer shrinks and may stick out.
  static Fitted Fit(const std::string& text, int pixel_size, int width, int height, bool wrap);
  // The pixel size at which `text` fits on one line in `width` pixels.
  static int SizeToFit(const std::string& text, int pixel_size, int width);

  static void CloseAll();
  // White text (straight alpha), wrapped at `wrap_px` when it is above 0 (at its own line
  // breaks always) and drawn with an outline of `outline_px` when that is above 0; null when
  // there is no font or nothing to draw. Lines line up on the left (0), the centre (1) or the
  // right (2) of the block.
  static SurfacePtr Render(const std::string& text, int pixel_size, int wrap_px, int outline_px, int line_align = 0);

 private:
  // The platform's answer (font_fontconfig.cpp or font_packaged.cpp), best first; empty when
  // it has none.
  static std::vector<std::string> SearchFiles(const std::vector<std::string>& families);
};

}  // namespace zn

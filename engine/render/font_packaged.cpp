// The font search of a platform without a font service (a browser): the font packed with the
// game, in fonts/ beside its resources folder.
#include <sys/stat.h>

#include "engine/render/font.h"

namespace zn {

std::vector<std::string> Fonts::SearchFiles(const std::vector<std::string>& /*families: the one packed*/) {
  std::string file = packed_folder_ + "/game.ttf";
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return {file};
  return {};
}

}  // namespace zn

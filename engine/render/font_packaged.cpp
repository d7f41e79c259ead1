// The font search of a platform without a font service (a browser): the font packed with the
// game, in fonts/ beside its resources folder.
#include <sys/stat.h>

#include "engine/render/font.h"
#include "engine/resources/resources.h"

namespace zn {

std::string Fonts::SearchFile(const std::vector<std::string>& /*families: the one packed*/) {
  std::string file = Resources::Root() + "/../fonts/game.ttf";
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? file : std::string();
}

}  // namespace zn

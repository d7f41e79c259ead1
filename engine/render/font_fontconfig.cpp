// The desktop's font search: the file fontconfig picks for the game's families.
#include <fontconfig/fontconfig.h>

#include "engine/render/font.h"

namespace zn {
namespace {

// The file fontconfig picks for the pattern, only when its family is the one asked for.
std::string Match(const char* pattern, const char* family) {
  std::string out;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!pat) return out;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pat, &result);
  if (match) {
    FcChar8* fam = nullptr;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        (!*family || std::string(reinterpret_cast<char*>(fam)) == family))
      out = reinterpret_cast<char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  return out;
}

}  // namespace

std::string Fonts::SearchFile(const std::vector<std::string>& families) {
  for (const std::string& family : families)
    if (std::string file = Match((family + ":bold").c_str(), family.c_str()); !file.empty()) return file;
  return Match("sans:bold", "");
}

}  // namespace zn

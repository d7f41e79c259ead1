// The desktop's font search: the files fontconfig picks for the game's families, then any sans.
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

std::vector<std::string> Fonts::SearchFiles(const std::vector<std::string>& families) {
  std::vector<std::string> files;
  for (const std::string& family : families)
    if (std::string file = Match((family + ":bold").c_str(), family.c_str()); !file.empty()) files.push_back(file);
  if (std::string any = Match("sans:bold", ""); !any.empty()) files.push_back(any);
  return files;
}

}  // namespace zn

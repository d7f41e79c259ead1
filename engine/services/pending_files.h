#pragma once
// Files the platform is still fetching. A browser loads the game's data in parts after the
// first frame; a file expected here is "not here yet" rather than missing: resources hand out a
// handle for it (a picture's size is told ahead, so layouts need no pixels), and its pixels or
// its sound come once it has arrived. Names are compared as paths ("/a/../b" is "/b").
#include <cstddef>
#include <string>

namespace zn {

class PendingFiles {
 public:
  // `w` × `h`: a picture's size, or 0 × 0 for other files.
  static void Expect(const std::string& file, int w = 0, int h = 0);
  static void Arrived(const std::string& file);
  static bool Coming(const std::string& file);
  // The size told for a picture still coming; false when it is not one.
  static bool PictureSize(const std::string& file, int* w, int* h);
  static size_t Count();
  static void Clear();
};

}  // namespace zn

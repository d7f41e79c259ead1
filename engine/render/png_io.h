#pragma once
// PNG pictures straight into the blitter's premultiplied pixels, and frames straight out to PNG,
// without the intermediate copies a general image library makes (a decoded surface, a converted
// one, a premultiplied one). A picture is read row by row, at its own size or smaller: each pixel
// is then the average of the area it covers, and the full-size picture never exists in memory.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/software_blit.h"

namespace zn {

// The pictures the game takes (see Texture): larger ones are refused before anything is decoded.
constexpr int kPngMaxSide = 16384;
constexpr int64_t kPngMaxPixels = 36'000'000;
constexpr size_t kPngMaxFileBytes = 64u << 20;

// Where a PNG picture is: a file, or its bytes in memory (when given, `bytes` wins).
struct PngSource {
  std::string file;
  std::shared_ptr<const std::string> bytes;
  bool Empty() const { return file.empty() && !bytes; }
};

// Width and height from the first bytes of a PNG (its signature and IHDR chunk). False, with
// the reason, when they are not a PNG's or claim a picture beyond the limits.
bool PngHeaderSize(std::string_view head, int* w, int* h, std::string* why);
// The same from the start of a picture (a file is never waited on: a FIFO is refused).
bool ReadPngSize(const PngSource& source, int* w, int* h, std::string* why);

// The picture at w × h (at most its own size; 0 × 0: its own size). nullptr and `error` set
// when it cannot be read.
std::shared_ptr<SoftImage> ReadPngImage(const PngSource& source, int w, int h, std::string* error);

// A PNG with alpha written from 32-bit ARGB rows a few at a time (a frame can be drawn and
// written band by band): into `file`, or appended to `bytes` when it is given. Any step that
// fails says why in error() and makes the later ones fail too.
class PngWriter {
 public:
  PngWriter(std::string file, std::string* bytes);
  ~PngWriter();
  PngWriter(const PngWriter&) = delete;
  PngWriter& operator=(const PngWriter&) = delete;

  bool Begin(int w, int h);
  // `n` rows, `pitch` pixels apart.
  bool Rows(const uint32_t* argb, int n, int pitch);
  bool End();
  const std::string& error() const { return error_; }

 private:
  bool Fail(const std::string& why);
  std::string file_;
  std::string* bytes_;
  struct Png;
  std::unique_ptr<Png> png_;
  int w_ = 0, h_ = 0, rows_ = 0;
  std::string error_;
};

// A whole picture at once (see PngWriter).
bool WritePng(const uint32_t* argb, int w, int h, int pitch, const std::string& file, std::string* bytes,
              std::string* error);

}  // namespace zn

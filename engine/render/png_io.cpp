#include "engine/render/png_io.h"

#include <SDL_endian.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#if defined(ZN_HAVE_LIBPNG)
#include <png.h>
#if defined(ZN_HAVE_LIBDEFLATE)
#include <libdeflate.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/services/safe_file.h"
#endif
#else
#include <SDL_image.h>

#include "engine/services/safe_file.h"
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace zn {
namespace {

// A regular file of at most the largest picture, opened without waiting on a FIFO or a
// device; -1 and the reason otherwise.
int OpenRegularFd(const std::string& file, std::string* why) {
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *why = errno == ENOENT ? "no such file" : std::strerror(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    *why = "not a regular file";
  } else if (uint64_t(st.st_size) > kPngMaxFileBytes) {
    *why = "larger than " + std::to_string(kPngMaxFileBytes) + " bytes";
  } else {
    return fd;
  }
  ::close(fd);
  return -1;
}

}  // namespace

bool PngHeaderSize(std::string_view head, int* w, int* h, std::string* why) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (head.size() < 24 || std::memcmp(head.data(), kSignature, 8) != 0 || head.substr(12, 4) != "IHDR") {
    *why = "not a PNG picture";
    return false;
  }
  auto be32 = [&](size_t at) {
    auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(head[at + i])); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
  };
  uint32_t width = be32(16), height = be32(20);
  if (width == 0 || height == 0 || width > uint32_t(kPngMaxSide) || height > uint32_t(kPngMaxSide) ||
      int64_t(width) * int64_t(height) > kPngMaxPixels) {
    *why = "a picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels, beyond the limit";
    return false;
  }
  *w = int(width);
  *h = int(height);
  return true;
}

bool ReadPngSize(const PngSource& source, int* w, int* h, std::string* why) {
  if (source.bytes) return PngHeaderSize(*source.bytes, w, h, why);
  // Read straight, without a stream and its buffer: a screen reads the size of every picture
  // it shows as it is built, a couple of hundred of them for the home screen.
  int fd = OpenRegularFd(source.file, why);
  if (fd < 0) return false;
  char head[24];
  ssize_t n = ::read(fd, head, sizeof head);
  int read_error = errno;
  ::close(fd);
  if (n < 0) {
    *why = std::strerror(read_error);
    return false;
  }
  return PngHeaderSize(std::string_view(head, size_t(n)), w, h, why);
}

#if defined(ZN_HAVE_LIBPNG)
namespace {

// The same as a stream, for libpng.
std::FILE* OpenRegular(const std::string& file, std::string* why) {
  int fd = OpenRegularFd(file, why);
  if (fd < 0) return nullptr;
  if (std::FILE* f = ::fdopen(fd, "rb")) return f;
  *why = std::strerror(errno);
  ::close(fd);
  return nullptr;
}

// libpng reports errors by jumping back to the setjmp of whoever called it; the functions that
// call it below hold nothing that needs destroying between the two.
struct PngErrors {
  char message[200] = "";
};

void OnError(png_structp png, png_const_charp message) {
  auto* errors = static_cast<PngErrors*>(png_get_error_ptr(png));
  std::snprintf(errors->message, sizeof errors->message, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

struct MemoryReader {
  const png_byte* data;
  size_t size, at;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (n > r->size - r->at) png_error(png, "the picture ends too early");
  std::memcpy(out, r->data + r->at, n);
  r->at += n;
}

void AppendToString(png_structp png, png_bytep data, png_size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}

void FlushNothing(png_structp) {}


// The rows of a straight-alpha BGRA picture (ARGB8888 words in memory), top to bottom.
struct RowTarget {
  SoftImageBuilder* builder;
  std::vector<uint32_t>* row;     // one row
  std::vector<uint32_t>* whole;   // the whole picture, for interlaced files
};

// Reads the picture into `target`; false and the message in `errors` on failure. Every
// resource is held by the caller, so a jump out of libpng leaks nothing.
bool ReadRows(png_structp png, png_infop info, int expect_w, int expect_h, RowTarget target, PngErrors* errors) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kPngMaxSide, kPngMaxSide);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  if (int(w) != expect_w || int(h) != expect_h) {
    std::snprintf(errors->message, sizeof errors->message, "the picture is %u x %u, not %d x %d as before", unsigned(w),
                  unsigned(h), expect_w, expect_h);
    return false;
  }
  int color = png_get_color_type(png, info);
  // Every kind of PNG becomes 8-bit BGRA, so that each row is a row of ARGB8888 words.
  png_set_expand(png);
  png_set_strip_16(png);
  if (color == PNG_COLOR_TYPE_GRAY || color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(color & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
    png_set_bgr(png);
  else
    png_set_swap_alpha(png);
  int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected row layout");
  if (passes > 1) {
    // Interlaced: every pass touches every row, so the whole picture is read first.
    target.whole->resize(size_t(w) * h);
    for (int pass = 0; pass < passes; ++pass)
      for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, reinterpret_cast<png_bytep>(target.whole->data() + size_t(y) * w), nullptr);
    for (png_uint_32 y = 0; y < h; ++y) target.builder->AddRow(target.whole->data() + size_t(y) * w);
  } else {
    target.row->resize(w);
    for (png_uint_32 y = 0; y < h; ++y) {
      png_read_row(png, reinterpret_cast<png_bytep>(target.row->data()), nullptr);
      target.builder->AddRow(target.row->data());
    }
  }
  png_read_end(png, nullptr);
  return true;
}

#if defined(ZN_HAVE_LIBDEFLATE)
// The pictures the game draws for itself (8-bit RGB or RGBA, not interlaced, without a
// transparent colour) are inflated in one go with libdeflate: zlib's streaming inflate copies
// the long repeats of a cut-out picture's clear areas a byte at a time, and took most of the
// time of reading one. Every chunk's CRC and the stream's Adler-32 are checked all the same.
// Anything else, and anything this reader does not find exactly as it expects (a damaged
// picture among them), is left to libpng, which then reads it or says why it cannot.
// Why a reader of our own: `picture_bench` (Release, one core, best of three) reads character
// 12's head (462 x 459) whole in 0.57 ms and its ear (538 x 556) in 1.30 ms; libpng alone
// (-DZANDRIMO_LIBDEFLATE=OFF) takes 1.74 and 2.64 ms, and libspng 0.7 decoding the same files
// to RGBA in memory, without premultiplying them, 1.66 and 2.36 ms.
class PlainPng {
 public:
  PlainPng() = default;
  PlainPng(const PlainPng&) = delete;
  PlainPng& operator=(const PlainPng&) = delete;
  ~PlainPng() { held_.fetch_sub(holding_); }

  // False when libpng is to read the picture; once true, `Rows` cannot fail.
  bool Take(const std::string& bytes, int sw, int sh) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t size = bytes.size(), at = 8;
    if (size < 8 || std::memcmp(p, kSignature, 8) != 0) return false;
    std::vector<std::pair<size_t, size_t>> idat;  // where each IDAT's data is, and its length
    bool header = false, ended = false;
    while (!ended) {
      if (size - at < 12) return false;
      uint32_t length = Be32(p + at);
      if (length > size - at - 12 || length > 0x7FFFFFFFu) return false;
      const uint8_t* type = p + at + 4;
      const uint8_t* data = type + 4;
      if (libdeflate_crc32(0, type, size_t(length) + 4) != Be32(data + length)) return false;
      bool critical = !(type[0] & 0x20);
      if (!header) {
        // IHDR first: the size known before, 8 bits a channel, RGB or RGBA, not interlaced.
        if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return false;
        if (Be32(data) != uint32_t(sw) || Be32(data + 4) != uint32_t(sh)) return false;
        if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[10] != 0 || data[11] != 0 || data[12] != 0) return false;
        channels_ = data[9] == 6 ? 4 : 3;
        header = true;
      } else if (std::memcmp(type, "IDAT", 4) == 0) {
        if (!idat.empty() && idat.back().first + idat.back().second + 12 != at + 8) return false;  // not one after another
        idat.emplace_back(at + 8, length);
      } else if (std::memcmp(type, "IEND", 4) == 0) {
        ended = true;
      } else if (critical || std::memcmp(type, "tRNS", 4) == 0) {
        return false;  // a palette, a transparent colour, a second header: libpng's to judge
      }
      at += size_t(length) + 12;
    }
    if (idat.empty()) return false;
    w_ = sw, h_ = sh;
    stride_ = size_t(w_) * size_t(channels_) + 1;
    size_t raw_size = stride_ * size_t(h_);
    // The whole picture's bytes are held while it is read: beside the other pictures being read
    // on other threads, only so many at a time; the rest are read row by row, by libpng.
    if (held_.fetch_add(raw_size) + raw_size > kMaxHeld) {
      held_.fetch_sub(raw_size);
      return false;
    }
    holding_ = raw_size;
    const uint8_t* stream = p + idat[0].first;
    size_t stream_size = idat[0].second;
    std::string joined;
    if (idat.size() > 1) {
      for (const auto& [from, n] : idat) joined.append(bytes, from, n);
      stream = reinterpret_cast<const uint8_t*>(joined.data());
      stream_size = joined.size();
    }
    raw_.reset(new (std::nothrow) uint8_t[raw_size]);
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    size_t used = 0;
    bool inflated = raw_ && inflater &&
                    libdeflate_zlib_decompress_ex(inflater, stream, stream_size, raw_.get(), raw_size, &used, nullptr) ==
                        LIBDEFLATE_SUCCESS &&
                    used == stream_size;
    if (inflater) libdeflate_free_decompressor(inflater);
    if (!inflated) return false;
    for (int y = 0; y < h_; ++y)
      if (raw_[size_t(y) * stride_] > 4) return false;  // no such filter
    return true;
  }

  // Every row, unfiltered, as straight-alpha ARGB, top to bottom.
  void Rows(SoftImageBuilder* builder) {
    std::vector<uint8_t> none(stride_, 0);
    std::vector<uint32_t> argb(static_cast<size_t>(w_));
    const uint8_t* prior = none.data() + 1;
    for (int y = 0; y < h_; ++y) {
      uint8_t* row = raw_.get() + size_t(y) * stride_;
      if (channels_ == 4) {
#if defined(__SSE2__)
        UnfilterRgba(row[0], row + 1, prior, stride_ - 1);
#else
        Unfilter<4>(row[0], row + 1, prior, stride_ - 1);
#endif
        for (int x = 0; x < w_; ++x) {
          const uint8_t* q = row + 1 + size_t(x) * 4;
          argb[size_t(x)] = uint32_t(q[3]) << 24 | uint32_t(q[0]) << 16 | uint32_t(q[1]) << 8 | q[2];
        }
      } else {
        Unfilter<3>(row[0], row + 1, prior, stride_ - 1);
        for (int x = 0; x < w_; ++x) {
          const uint8_t* q = row + 1 + size_t(x) * 3;
          argb[size_t(x)] = 0xFF000000u | uint32_t(q[0]) << 16 | uint32_t(q[1]) << 8 | q[2];
        }
      }
      builder->AddRow(argb.data());
      prior = row + 1;
    }
  }

 private:
  static constexpr size_t kMaxHeld = 3u << 20;
  static inline std::atomic<size_t> held_{0};

  static uint32_t Be32(const uint8_t* b) { return uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3]; }

  // A row's bytes back from the differences its filter stored, given the row above.
  template <int kBpp>
  static void Unfilter(uint8_t filter, uint8_t* row, const uint8_t* prior, size_t n) {
    switch (filter) {
      case 1:  // from the left
        for (size_t i = kBpp; i < n; ++i) row[i] = uint8_t(row[i] + row[i - kBpp]);
        break;
      case 2:  // from above
        for (size_t i = 0; i < n; ++i) row[i] = uint8_t(row[i] + prior[i]);
        break;
      case 3:  // from the average of both
        for (size_t i = 0; i < kBpp; ++i) row[i] = uint8_t(row[i] + (prior[i] >> 1));
        for (size_t i = kBpp; i < n; ++i) row[i] = uint8_t(row[i] + ((row[i - kBpp] + prior[i]) >> 1));
        break;
      case 4:  // from the nearest of left, above and above left
        for (size_t i = 0; i < kBpp; ++i) row[i] = uint8_t(row[i] + prior[i]);
        for (size_t i = kBpp; i < n; ++i) {
          int a = row[i - kBpp], b = prior[i], c = prior[i - kBpp];
          int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
          row[i] = uint8_t(row[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
        }
        break;
      default:  // stored as it is
        break;
    }
  }

#if defined(__SSE2__)
  // The same for four bytes a pixel, a pixel at a time (the filters but "from above" depend on
  // the pixel to the left), each byte in a 16-bit lane where a sum can pass 255.
  static void UnfilterRgba(uint8_t filter, uint8_t* row, const uint8_t* prior, size_t n) {
    const __m128i z = _mm_setzero_si128();
    auto load = [](const uint8_t* p) {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return _mm_cvtsi32_si128(int(v));
    };
    auto store = [](uint8_t* p, __m128i v) {
      uint32_t u = uint32_t(_mm_cvtsi128_si32(v));
      std::memcpy(p, &u, 4);
    };
    auto wide = [z](__m128i v) { return _mm_unpacklo_epi8(v, z); };
    auto narrow = [](__m128i v) { return _mm_packus_epi16(v, v); };  // lanes of 0..255
    auto abs16 = [z](__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(z, v)); };
    switch (filter) {
      case 1: {
        __m128i a = z;
        for (size_t i = 0; i < n; i += 4) store(row + i, a = _mm_add_epi8(load(row + i), a));
        break;
      }
      case 2: {
        size_t i = 0;
        for (; i + 16 <= n; i += 16) {
          __m128i up = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i));
          __m128i* at = reinterpret_cast<__m128i*>(row + i);
          _mm_storeu_si128(at, _mm_add_epi8(_mm_loadu_si128(at), up));
        }
        for (; i < n; ++i) row[i] = uint8_t(row[i] + prior[i]);
        break;
      }
      case 3: {
        __m128i a = z;
        for (size_t i = 0; i < n; i += 4) {
          __m128i average = _mm_srli_epi16(_mm_add_epi16(wide(a), wide(load(prior + i))), 1);
          store(row + i, a = _mm_add_epi8(load(row + i), narrow(average)));
        }
        break;
      }
      case 4: {
        __m128i a = z, c = z;  // left and above left, widened
        for (size_t i = 0; i < n; i += 4) {
          __m128i b = wide(load(prior + i));
          __m128i pa = abs16(_mm_sub_epi16(b, c)), pb = abs16(_mm_sub_epi16(a, c));
          __m128i pc = abs16(_mm_add_epi16(_mm_sub_epi16(b, c), _mm_sub_epi16(a, c)));
          // a where pa <= pb and pa <= pc, else b where pb <= pc, else c
          __m128i not_a = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
          __m128i take_c = _mm_cmpgt_epi16(pb, pc);
          __m128i bc = _mm_or_si128(_mm_and_si128(take_c, c), _mm_andnot_si128(take_c, b));
          __m128i predicted = _mm_or_si128(_mm_andnot_si128(not_a, a), _mm_and_si128(not_a, bc));
          __m128i x = _mm_add_epi8(load(row + i), narrow(predicted));
          store(row + i, x);
          a = wide(x), c = b;
        }
        break;
      }
      default:
        break;
    }
  }
#endif

  int w_ = 0, h_ = 0, channels_ = 4;
  size_t stride_ = 0, holding_ = 0;
  std::unique_ptr<uint8_t[]> raw_;
};
#endif

bool WriteHeader(png_structp png, png_infop info, int w, int h) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  if (SDL_BYTEORDER == SDL_LIL_ENDIAN)
    png_set_bgr(png);
  else
    png_set_swap_alpha(png);
  return true;
}

bool WriteRows(png_structp png, const uint32_t* argb, int n, int pitch) {
  if (setjmp(png_jmpbuf(png))) return false;
  for (int y = 0; y < n; ++y) png_write_row(png, reinterpret_cast<png_const_bytep>(argb + ptrdiff_t(y) * pitch));
  return true;
}

bool WriteEnd(png_structp png) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::shared_ptr<SoftImage> ReadPngImage(const PngSource& source, int w, int h, std::string* error) {
  int sw = 0, sh = 0;
  if (!ReadPngSize(source, &sw, &sh, error)) return nullptr;
  if (w <= 0 || h <= 0) w = sw, h = sh;
  SoftImageBuilder builder(sw, sh, std::min(w, sw), std::min(h, sh));
#if defined(ZN_HAVE_LIBDEFLATE)
  {
    std::string owned;
    const std::string* bytes = source.bytes.get();
    if (!bytes) {
      FileRead read = ReadRegularFile(source.file, kPngMaxFileBytes);
      if (read.ok()) owned = std::move(read.bytes), bytes = &owned;
    }
    PlainPng plain;
    if (bytes && plain.Take(*bytes, sw, sh)) {
      plain.Rows(&builder);
      return builder.Finish();
    }
  }
#endif
  PngErrors errors;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &errors, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::FILE* file = nullptr;
  MemoryReader memory{nullptr, 0, 0};
  std::vector<uint32_t> row, whole;
  bool ok = png && info;
  if (ok && source.bytes) {
    memory = {reinterpret_cast<const png_byte*>(source.bytes->data()), source.bytes->size(), 0};
    png_set_read_fn(png, &memory, ReadFromMemory);
  } else if (ok) {
    std::string why;
    file = OpenRegular(source.file, &why);
    ok = file != nullptr;
    if (ok) png_init_io(png, file);
    else std::snprintf(errors.message, sizeof errors.message, "%s", why.c_str());
  }
  if (ok) ok = ReadRows(png, info, sw, sh, {&builder, &row, &whole}, &errors);
  if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (file) std::fclose(file);
  if (!ok) {
    *error = errors.message[0] ? errors.message : "no memory to read the picture";
    return nullptr;
  }
  return builder.Finish();
}

struct PngWriter::Png {
  PngErrors errors;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::FILE* out = nullptr;
};

PngWriter::PngWriter(std::string file, std::string* bytes) : file_(std::move(file)), bytes_(bytes) {}

PngWriter::~PngWriter() {
  if (!png_) return;
  if (png_->png) png_destroy_write_struct(&png_->png, png_->info ? &png_->info : nullptr);
  if (png_->out) std::fclose(png_->out);
}

bool PngWriter::Begin(int w, int h) {
  if (png_ || w <= 0 || h <= 0) return Fail("no picture to write");
  png_ = std::make_unique<Png>();
  Png& p = *png_;
  p.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &p.errors, OnError, OnWarning);
  p.info = p.png ? png_create_info_struct(p.png) : nullptr;
  if (!p.png || !p.info) return Fail("");
  if (bytes_) {
    png_set_write_fn(p.png, bytes_, AppendToString, FlushNothing);
  } else {
    p.out = std::fopen(file_.c_str(), "wb");
    if (!p.out) return Fail(std::strerror(errno));
    png_init_io(p.png, p.out);
  }
  w_ = w, h_ = h;
  return WriteHeader(p.png, p.info, w, h) || Fail(p.errors.message);
}

bool PngWriter::Rows(const uint32_t* argb, int n, int pitch) {
  if (!error_.empty()) return false;
  if (!png_ || !argb || pitch < w_ || n < 0 || rows_ + n > h_) return Fail("rows past the picture");
  rows_ += n;
  return WriteRows(png_->png, argb, n, pitch) || Fail(png_->errors.message);
}

bool PngWriter::End() {
  if (!error_.empty()) return false;
  if (!png_ || rows_ != h_) return Fail("the picture is not complete");
  if (!WriteEnd(png_->png)) return Fail(png_->errors.message);
  if (png_->out) {
    int closed = std::fclose(png_->out);
    png_->out = nullptr;
    if (closed != 0) return Fail(std::strerror(errno));
  }
  return true;
}

#else  // without libpng: SDL2_image decodes and encodes, through whole-picture copies

std::shared_ptr<SoftImage> ReadPngImage(const PngSource& source, int w, int h, std::string* error) {
  int sw = 0, sh = 0;
  if (!ReadPngSize(source, &sw, &sh, error)) return nullptr;
  std::string owned;
  const std::string* bytes = source.bytes.get();
  if (!bytes) {
    FileRead read = ReadRegularFile(source.file, kPngMaxFileBytes);
    if (!read.ok()) {
      *error = read.Reason();
      return nullptr;
    }
    owned = std::move(read.bytes);
    bytes = &owned;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
  SDL_Surface* decoded = rw ? IMG_LoadPNG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!decoded || decoded->w != sw || decoded->h != sh) {
    *error = decoded ? "the picture changed size" : IMG_GetError();
    if (decoded) SDL_FreeSurface(decoded);
    return nullptr;
  }
  auto image = SoftImage::FromSurface(decoded, w, h);
  SDL_FreeSurface(decoded);
  if (!image) *error = SDL_GetError();
  return image;
}

struct PngWriter::Png {
  std::vector<uint32_t> rows;
};

PngWriter::PngWriter(std::string file, std::string* bytes) : file_(std::move(file)), bytes_(bytes) {}
PngWriter::~PngWriter() = default;

bool PngWriter::Begin(int w, int h) {
  if (png_ || w <= 0 || h <= 0) return Fail("no picture to write");
  png_ = std::make_unique<Png>();
  png_->rows.reserve(size_t(w) * size_t(h));
  w_ = w, h_ = h;
  return true;
}

bool PngWriter::Rows(const uint32_t* argb, int n, int pitch) {
  if (!error_.empty()) return false;
  if (!png_ || !argb || pitch < w_ || n < 0 || rows_ + n > h_) return Fail("rows past the picture");
  for (int y = 0; y < n; ++y) png_->rows.insert(png_->rows.end(), argb + ptrdiff_t(y) * pitch, argb + ptrdiff_t(y) * pitch + w_);
  rows_ += n;
  return true;
}

bool PngWriter::End() {
  if (!error_.empty()) return false;
  if (!png_ || rows_ != h_) return Fail("the picture is not complete");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(png_->rows.data(), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return Fail(SDL_GetError());
  bool ok = false;
  if (bytes_) {
    // Room for the picture stored without any compression, with its filter bytes and chunks.
    std::string encoded;
    size_t capacity = size_t(w_) * size_t(h_) * 4 + size_t(h_) + (64u << 10);
    encoded.resize(capacity);
    SDL_RWops* rw = SDL_RWFromMem(encoded.data(), int(capacity));
    ok = rw && IMG_SavePNG_RW(s, rw, 0) == 0;
    if (ok) {
      encoded.resize(size_t(SDL_RWtell(rw)));
      bytes_->append(encoded);
    }
    if (rw) SDL_RWclose(rw);
  } else {
    ok = IMG_SavePNG(s, file_.c_str()) == 0;
  }
  SDL_FreeSurface(s);
  png_.reset();
  return ok || Fail(IMG_GetError());
}

#endif

bool PngWriter::Fail(const std::string& why) {
  if (error_.empty()) error_ = why.empty() ? "no memory to write the picture" : why;
  return false;
}

bool WritePng(const uint32_t* argb, int w, int h, int pitch, const std::string& file, std::string* bytes,
              std::string* error) {
  PngWriter writer(file, bytes);
  bool ok = writer.Begin(w, h) && writer.Rows(argb, h, pitch) && writer.End();
  if (!ok) *error = writer.error();
  return ok;
}

}  // namespace zn

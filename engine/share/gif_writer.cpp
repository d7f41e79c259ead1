/*
 * Encodes frames into GIF bytes in memory, reads a GIF file back for its size, frame count and
 * loop marker, and runs both in a job, on a helper thread where the build has threads. Encoding
 * passes over the frames twice: first all of them feed one colour histogram, then each is mapped
 * to the resulting palette and written as the rectangle that changed. The quantiser pulls rows
 * from the movie by callback, so the movie must stay alive and unmoved until encoding ends.
 * Progress and the stop request cross threads as atomics; the job's plain result fields are
 * published by its finished flag.
 */
#include "engine/share/gif_writer.h"

#include <dlfcn.h>
#include <gif_lib.h>
#include <libimagequant.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/threads.h"
#include "engine/services/safe_file.h"

namespace zn {
namespace {

constexpr int kMaxSide = 4096;
constexpr int kColours = 255;  // the 256th entry is the "unchanged" (transparent) one

// This and the next three structs each own one quantiser object, so every early return in
// EncodeGif frees what was made so far. Creation can fail, hence the null checks.
struct LiqAttr {
  liq_attr* p = liq_attr_create();
  ~LiqAttr() {
    if (p) liq_attr_destroy(p);
  }
};
struct LiqHistogram {
  liq_histogram* p;
  ~LiqHistogram() {
    if (p) liq_histogram_destroy(p);
  }
};
struct LiqImage {
  explicit LiqImage(liq_image* image) : p(image) {}
  ~LiqImage() {
    if (p) liq_image_destroy(p);
  }
  // A copy would destroy the same image twice.
  LiqImage(const LiqImage&) = delete;
  LiqImage& operator=(const LiqImage&) = delete;
  liq_image* p;
};
struct LiqResult {
  liq_result* p = nullptr;
  ~LiqResult() {
    if (p) liq_result_destroy(p);
  }
};

// The empty string it returns is EncodeGif's failure signal.
std::string Failed(std::string* error, const std::string& why) {
  if (error) *error = why;
  return {};
}

// giflib's write callback. UserData is the string given to EGifOpen, and returning less than
// `length` would count as a write error.
int AppendToString(GifFileType* gif, const GifByteType* bytes, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), size_t(length));
  return length;
}

// Whole hundredths of a second per frame that add up to the true time: 15 fps is 7, 7, 6, ...
int DelayHundredths(int frame, double fps) {
  // Rounds each frame's start time, not its length, so rounding errors never add up. At 15 fps the
  // starts are 0, 7, 13, 20, giving delays of 7, 6 and 7.
  auto at = [fps](int k) { return int(std::lround(100.0 * k / fps)); };
  return std::max(1, at(frame + 1) - at(frame));
}

struct Box {
  int x0, y0, x1, y1;  // half-open
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// The quantiser reads a frame a row at a time, in its own byte order.
struct FrameRows {
  const uint32_t* pixels;
  int width;
};

// Unpacks 0xAARRGGBB into red, green, blue, alpha: 0xFF336699 becomes {0x33, 0x66, 0x99, 0xFF}.
void ReadRow(liq_color row_out[], int row, int width, void* user) {
  const auto* f = static_cast<const FrameRows*>(user);
  const uint32_t* in = f->pixels + size_t(row) * f->width;
  for (int x = 0; x < width; ++x) {
    uint32_t p = in[x];
    row_out[x] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
  }
}

// Where `now` differs from `before`.
Box ChangedBox(const std::vector<uint32_t>& before, const std::vector<uint32_t>& now, int w, int h) {
  // Starts inside out so the first difference sets every edge; equal frames leave it that way,
  // which Empty() reports. A single change at (3, 5) gives {3, 5, 4, 6}.
  Box b{w, h, 0, 0};
  const uint32_t* a = before.data();
  const uint32_t* c = now.data();
  for (int y = 0; y < h; ++y) {
    const uint32_t* ra = a + size_t(y) * w;
    const uint32_t* rc = c + size_t(y) * w;
    int first = -1, last = -1;
    for (int x = 0; x < w; ++x)
      if (ra[x] != rc[x]) {
        if (first < 0) first = x;
        last = x;
      }
    if (first < 0) continue;
    b.x0 = std::min(b.x0, first);
    b.x1 = std::max(b.x1, last + 1);
    b.y0 = std::min(b.y0, y);
    b.y1 = y + 1;
  }
  return b;
}

bool PutLoopForever(GifFileType* gif) {
  static const GifByteType kName[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType kForever[] = {1, 0, 0};
  // Has to follow the screen descriptor and precede the first frame. The name array has no
  // terminating zero, so its size is the 11 bytes IsLoopMarker compares.
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kName, kName) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof kForever, kForever) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

// `indexes` covers the whole picture, `w` wide; only the part inside `box` is written. The control
// extension goes first because it applies to the image that follows it.
bool PutFrame(GifFileType* gif, const std::vector<uint8_t>& indexes, int w, Box box, int delay, int transparent) {
  GraphicsControlBlock gcb{};
  // Leaves the frame on the canvas, which is what lets transparent pixels of the next one show it.
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.UserInputFlag = false;
  gcb.DelayTime = delay;
  gcb.TransparentColor = transparent;
  GifByteType ext[4];
  size_t n = EGifGCBToExtension(&gcb, ext);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(n), ext) != GIF_OK) return false;
  if (EGifPutImageDesc(gif, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0, false, nullptr) != GIF_OK) return false;
  for (int y = box.y0; y < box.y1; ++y) {
    auto* row = const_cast<GifPixelType*>(indexes.data() + size_t(y) * w + box.x0);
    if (EGifPutLine(gif, row, box.x1 - box.x0) != GIF_OK) return false;
  }
  return true;
}

// The quantiser spreads its work over OpenMP threads whose idle waiting spins: on a busy machine
// that is several times the work, on the very cores the frame's drawing needs. One thread (this
// one) does a three-second loop in well under its own length. Looked up at run time, so it
// applies to whichever OpenMP the library brought, and to none when it brought none.
void QuantiseOnThisThreadOnly() {
  using SetThreads = void (*)(int);
  // Looked up once. The thread count belongs to the calling thread, so EncodeGif makes this call
  // itself on whichever thread encodes.
  static SetThreads set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"));
  if (set) set(1);
}

bool IsLoopMarker(const ExtensionBlock& e) {
  return e.Function == APPLICATION_EXT_FUNC_CODE && e.ByteCount >= 11 && std::memcmp(e.Bytes, "NETSCAPE2.0", 11) == 0;
}

}  // namespace

std::string EncodeGif(const GifMovie& movie, const std::function<bool(float)>& progress, std::string* error) {
  const int w = movie.width, h = movie.height;
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return Failed(error, "bad picture size");
  if (movie.frames.empty()) return Failed(error, "no frames");
  // Written as a negation so that NaN is refused too.
  if (!(movie.fps > 0 && movie.fps <= 100)) return Failed(error, "bad frame rate");
  const size_t frame_pixels = size_t(w) * h;
  for (const auto& f : movie.frames)
    if (f.size() != frame_pixels) return Failed(error, "a frame of the wrong size");
  auto report = [&](float p) { return !progress || progress(p); };
  const size_t n = movie.frames.size();

  QuantiseOnThisThreadOnly();
  // One palette for the whole movie, so a colour does not flicker from frame to frame.
  LiqAttr attr;
  if (!attr.p) return Failed(error, "no memory for the quantiser");
  liq_set_max_colors(attr.p, kColours);
  liq_set_speed(attr.p, 5);
  LiqHistogram histogram{liq_histogram_create(attr.p)};
  if (!histogram.p) return Failed(error, "no memory for the quantiser");
  // Sized up front: each image keeps a pointer to its element, and growing the vector would move
  // them.
  std::vector<FrameRows> rows(n);
  std::vector<std::unique_ptr<LiqImage>> images;
  images.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    rows[i] = {movie.frames[i].data(), w};
    auto image = std::make_unique<LiqImage>(liq_image_create_custom(attr.p, ReadRow, &rows[i], w, h, 0));
    if (!image->p) return Failed(error, "the quantiser refused a frame");
    if (liq_histogram_add_image(histogram.p, attr.p, image->p) != LIQ_OK) return Failed(error, "the quantiser refused a frame");
    // Kept for the second pass, which maps these same images to the palette.
    images.push_back(std::move(image));
    if (!report(0.25f * float(i + 1) / float(n))) return Failed(error, "stopped");
  }
  LiqResult result;
  if (liq_histogram_quantize(histogram.p, attr.p, &result.p) != LIQ_OK) return Failed(error, "no palette for the frames");
  liq_set_dithering_level(result.p, 0.5f);
  const liq_palette* palette = liq_get_palette(result.p);
  // The first index after the palette. With 40 colours they take 0 to 39 and 40 means unchanged;
  // the limit of 255 colours keeps this within a byte.
  const int transparent = int(palette->count);

  // GIF colour tables have a power-of-two size, so the table is filled up with black.
  std::vector<GifColorType> colours(256, GifColorType{0, 0, 0});
  for (unsigned i = 0; i < palette->count; ++i)
    colours[i] = {palette->entries[i].r, palette->entries[i].g, palette->entries[i].b};
  ColorMapObject* map = GifMakeMapObject(256, colours.data());
  if (!map) return Failed(error, "no memory for the palette");

  std::string out;
  int err = 0;
  // giflib holds the address of `out` until the file is closed.
  GifFileType* gif = EGifOpen(&out, AppendToString, &err);
  if (!gif) {
    GifFreeMapObject(map);
    return Failed(error, std::string("cannot start the file: ") + GifErrorString(err));
  }
  // Selects the GIF89a header, which the extensions need, and must come before the screen
  // descriptor.
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK && PutLoopForever(gif);
  GifFreeMapObject(map);

  std::vector<uint8_t> indexes(size_t(w) * h);
  for (size_t i = 0; ok && i < n; ++i) {
    if (liq_write_remapped_image(result.p, images[i]->p, indexes.data(), indexes.size()) != LIQ_OK) {
      ok = false;
      break;
    }
    Box box{0, 0, w, h};
    int frame_transparent = NO_TRANSPARENT_COLOR;
    if (i > 0) {
      // Only what changed; the pixels that did not change show the frame before through.
      box = ChangedBox(movie.frames[i - 1], movie.frames[i], w, h);
      // An identical frame still writes one pixel, because its delay has to be carried by some
      // image.
      if (box.Empty()) box = {0, 0, 1, 1};
      const uint32_t* before = movie.frames[i - 1].data();
      const uint32_t* now = movie.frames[i].data();
      for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
          size_t p = size_t(y) * w + x;
          // Compares source pixels, not indexes: dithering may give an unchanged pixel another
          // index, which would show as flicker.
          if (before[p] == now[p]) indexes[p] = uint8_t(transparent);
        }
      frame_transparent = transparent;
    }
    ok = PutFrame(gif, indexes, w, box, DelayHundredths(int(i), movie.fps), frame_transparent);
    // The first pass reported up to 0.25; this one covers the rest and ends at 1.
    if (ok && !report(0.25f + 0.75f * float(i + 1) / float(n))) {
      EGifCloseFile(gif, &err);
      return Failed(error, "stopped");
    }
  }
  if (!ok) {
    // Read before closing, which frees `gif`. With no giflib error set, the failure came from the
    // quantiser.
    std::string why = gif->Error ? GifErrorString(gif->Error) : "the quantiser could not map a frame";
    EGifCloseFile(gif, &err);
    return Failed(error, "cannot encode the frames: " + why);
  }
  // Closing writes the end of the file, so `out` is complete only after this succeeds.
  if (EGifCloseFile(gif, &err) != GIF_OK) return Failed(error, std::string("cannot finish the file: ") + GifErrorString(err));
  return out;
}

std::optional<GifInfo> ReadGifInfo(const std::string& path, std::string* error) {
  int err = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &err);
  if (!gif) {
    if (error) *error = GifErrorString(err);
    return std::nullopt;
  }
  std::optional<GifInfo> info;
  if (DGifSlurp(gif) == GIF_OK) {
    GifInfo i;
    i.width = gif->SWidth;
    i.height = gif->SHeight;
    i.frames = gif->ImageCount;
    // giflib attaches extensions to the image that follows them and keeps only trailing ones on
    // the file, so a marker written before the first frame is found in SavedImages[0].
    for (int k = 0; k < gif->ExtensionBlockCount; ++k) i.loops |= IsLoopMarker(gif->ExtensionBlocks[k]);
    if (gif->ImageCount > 0)
      for (int k = 0; k < gif->SavedImages[0].ExtensionBlockCount; ++k)
        i.loops |= IsLoopMarker(gif->SavedImages[0].ExtensionBlocks[k]);
    info = i;
  } else if (error) {
    *error = GifErrorString(gif->Error);
  }
  DGifCloseFile(gif, &err);
  return info;
}

GifExportJob::GifExportJob(GifMovie movie, std::string path) : movie_(std::move(movie)), path_(std::move(path)) {
  if (kHasThreads)
    thread_ = std::thread([this] { Run(); });
  else
    Run();  // a build without threads encodes before the constructor returns
}

GifExportJob::~GifExportJob() {
  // Noticed at the next progress report; a file write or read-back already under way is waited
  // out.
  stop_ = true;
  Wait();
}

void GifExportJob::Wait() {
  // Not joinable after an earlier Wait or in a build without threads, so repeated calls do
  // nothing.
  if (thread_.joinable()) thread_.join();
}

void GifExportJob::Run() {
  auto start = std::chrono::steady_clock::now();
  std::string why;
  std::string bytes = EncodeGif(
      movie_,
      [this](float p) {
        progress_.store(p, std::memory_order_relaxed);
        return !stop_.load(std::memory_order_relaxed);
      },
      &why);
  movie_ = {};  // the frames are the big part: let them go now
  // A failed write clears the bytes, so the checks below see one failure signal.
  if (!bytes.empty() && !WriteFileAtomically(path_, bytes, &why)) bytes.clear();
  if (!bytes.empty()) {
    bytes_ = bytes.size();
    if (auto info = ReadGifInfo(path_, &why))
      info_ = *info;
    else
      why = "the written file does not read back: " + why;
  }
  // `info_.frames` stays 0 when the read-back fails, which turns a written but unreadable file
  // into an error.
  error_ = bytes.empty() || info_.frames == 0 ? (why.empty() ? "unknown failure" : why) : "";
  seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  progress_.store(1, std::memory_order_relaxed);
  // Must be the last store: its release pairs with the acquire in finished(), making every result
  // field above visible to the owner.
  finished_.store(true, std::memory_order_release);
}

}  // namespace zn

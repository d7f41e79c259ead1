// Animated GIFs: what a GIF reader gets back from the encoder, and the job that encodes off the
// main thread.
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/share/gif_writer.h"
#include "engine/share/share_sheet.h"

namespace fs = std::filesystem;

namespace {

// A sky gradient with a red square moving across it: a static background and one moving shape,
// as in a dance.
zn::GifMovie MovingSquare(int w, int h, int frames) {
  zn::GifMovie m;
  m.width = w;
  m.height = h;
  m.fps = 15;
  for (int f = 0; f < frames; ++f) {
    std::vector<uint32_t> px(size_t(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        bool square = x >= f * 3 && x < f * 3 + 12 && y >= 10 && y < 22;
        uint32_t r = square ? 230 : uint32_t(90 + y), g = square ? 30 : uint32_t(160 + y / 2), b = square ? 40 : 240;
        px[size_t(y) * w + x] = 0xFF000000u | r << 16 | g << 8 | b;
      }
    m.frames.push_back(std::move(px));
  }
  return m;
}

// The frame's pixels as r, g, b, a bytes, to compare with what a reader shows.
std::vector<uint8_t> Bytes(const std::vector<uint32_t>& argb) {
  std::vector<uint8_t> out;
  for (uint32_t p : argb) out.insert(out.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
  return out;
}

// Every frame as a viewer shows it: each image drawn over the one before where not transparent.
std::vector<std::vector<uint8_t>> Composite(const fs::path& file, int* delay_sum = nullptr) {
  int err = 0;
  GifFileType* gif = DGifOpenFileName(file.c_str(), &err);
  EXPECT_NE(gif, nullptr);
  if (!gif) return {};
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  std::vector<uint8_t> canvas(size_t(gif->SWidth) * gif->SHeight * 4, 0);
  std::vector<std::vector<uint8_t>> out;
  if (delay_sum) *delay_sum = 0;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& img = gif->SavedImages[i];
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(gif, i, &gcb);
    if (delay_sum) *delay_sum += gcb.DelayTime;
    ColorMapObject* map = img.ImageDesc.ColorMap ? img.ImageDesc.ColorMap : gif->SColorMap;
    for (int y = 0; y < img.ImageDesc.Height; ++y)
      for (int x = 0; x < img.ImageDesc.Width; ++x) {
        int index = img.RasterBits[y * img.ImageDesc.Width + x];
        if (index == gcb.TransparentColor) continue;
        GifColorType c = map->Colors[index];
        uint8_t* p = &canvas[(size_t(y + img.ImageDesc.Top) * gif->SWidth + x + img.ImageDesc.Left) * 4];
        p[0] = c.Red, p[1] = c.Green, p[2] = c.Blue, p[3] = 255;
      }
    out.push_back(canvas);
  }
  DGifCloseFile(gif, &err);
  return out;
}

double MeanError(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
  return sum / double(a.size());
}

struct Folder {
  fs::path dir = fs::temp_directory_path() / ("zn-gif-" + std::to_string(getpid()));
  Folder() {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Folder() { fs::remove_all(dir); }
};

bool WaitFor(const zn::GifExportJob& job, double seconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!job.finished() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  return job.finished();
}

}  // namespace

TEST(GifWriter, AReaderGetsEveryFrameAtItsSizeWithCleanColoursAndTheRightPace) {
  Folder f;
  zn::GifMovie movie = MovingSquare(64, 40, 15);
  std::string why;
  std::string bytes = zn::EncodeGif(movie, {}, &why);
  ASSERT_FALSE(bytes.empty()) << why;
  fs::path file = f.dir / "dance.gif";
  std::ofstream(file, std::ios::binary) << bytes;

  auto info = zn::ReadGifInfo(file.string(), &why);
  ASSERT_TRUE(info) << why;
  EXPECT_EQ(info->width, 64);
  EXPECT_EQ(info->height, 40);
  EXPECT_EQ(info->frames, 15);
  EXPECT_TRUE(info->loops);

  int hundredths = 0;
  auto shown = Composite(file, &hundredths);
  ASSERT_EQ(shown.size(), movie.frames.size());
  EXPECT_EQ(hundredths, 100);  // 15 frames at 15 fps: one second
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_LT(MeanError(shown[i], Bytes(movie.frames[i])), 2.0) << "frame " << i;
  // The square's red is kept exactly enough to read as the same red in every frame.
  for (size_t i = 0; i < shown.size(); ++i) {
    const uint8_t* p = &shown[i][(size_t(15) * 64 + i * 3 + 5) * 4];
    EXPECT_NEAR(p[0], 230, 6) << "frame " << i;
    EXPECT_NEAR(p[1], 30, 6) << "frame " << i;
  }
  // Later frames store only what changed: far smaller than fifteen whole frames.
  std::string one = zn::EncodeGif(MovingSquare(64, 40, 1));
  EXPECT_LT(bytes.size(), one.size() * 5);
}

TEST(GifWriter, BadMoviesAreRefusedWithAReason) {
  zn::GifMovie ok = MovingSquare(8, 8, 2);
  struct Case {
    const char* what;
    zn::GifMovie movie;
  };
  std::vector<Case> cases;
  cases.push_back({"no frames", [&] { auto m = ok; m.frames.clear(); return m; }()});
  cases.push_back({"no width", [&] { auto m = ok; m.width = 0; return m; }()});
  cases.push_back({"frame of the wrong size", [&] { auto m = ok; m.frames[1].pop_back(); return m; }()});
  cases.push_back({"no frame rate", [&] { auto m = ok; m.fps = 0; return m; }()});
  cases.push_back({"too large", [&] { auto m = ok; m.width = 100000; return m; }()});
  for (const Case& c : cases) {
    std::string why;
    EXPECT_TRUE(zn::EncodeGif(c.movie, {}, &why).empty()) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  std::string why;
  EXPECT_FALSE(zn::ReadGifInfo("/nonexistent/dance.gif", &why));
  EXPECT_FALSE(why.empty());
}

TEST(GifExportJob, EncodesOffTheCallingThreadWritesTheFileAndChecksIt) {
  Folder f;
  fs::path file = f.dir / "dance.gif";
  zn::GifExportJob job(MovingSquare(64, 40, 20), file.string());
  ASSERT_TRUE(WaitFor(job, 30));
  ASSERT_TRUE(job.succeeded()) << job.error();
  EXPECT_EQ(job.info().frames, 20);
  EXPECT_EQ(job.progress(), 1.0f);
  EXPECT_EQ(fs::file_size(file), job.bytes());
  EXPECT_EQ(std::distance(fs::directory_iterator(f.dir), fs::directory_iterator()), 1);

  zn::GifExportJob nowhere(MovingSquare(8, 8, 2), (f.dir / "missing" / "dance.gif").string());
  ASSERT_TRUE(WaitFor(nowhere, 30));
  EXPECT_FALSE(nowhere.succeeded());
  EXPECT_FALSE(nowhere.error().empty());
}

TEST(GifExportJob, EndingAJobEarlyStopsTheEncodingAndWritesNothing) {
  Folder f;
  fs::path file = f.dir / "dance.gif";
  auto start = std::chrono::steady_clock::now();
  { zn::GifExportJob job(MovingSquare(360, 640, 45), file.string()); }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(std::distance(fs::directory_iterator(f.dir), fs::directory_iterator()), 0);
  EXPECT_LT(seconds, 1.0);
}

// A shared film opens the sheet as a picture does; only still pictures get a preview, so the
// film is not read as one (which would log that it is no PNG).
TEST(GifExportJob, AFilmSharesWithoutAnErrorLine) {
  Folder f;
  fs::path file = f.dir / "dance.gif";
  zn::GifExportJob job(MovingSquare(32, 20, 4), file.string());
  ASSERT_TRUE(WaitFor(job, 30));
  ASSERT_TRUE(job.succeeded()) << job.error();
  zn::Log::Clear();
  zn::ShareSheet::ResetForNewProcess();
  zn::NativeShare().SetText("look").AddFile(file.string()).Share();
  EXPECT_TRUE(zn::ShareSheet::IsOpen());
  EXPECT_EQ(zn::Log::ErrorCount(), 0);
  ASSERT_EQ(zn::ShareSheet::Requests().size(), 1u);
  EXPECT_EQ(zn::ShareSheet::Requests()[0].files, std::vector<std::string>{file.string()});
  zn::ShareSheet::ResetForNewProcess();
}

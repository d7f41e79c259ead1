// Pictures for the software renderer: read straight from PNG (whole or reduced by area
// averaging), read when a frame first draws them at the size they are drawn, let go when no
// longer shown beyond a budget; frames written band by band match frames drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/capture.h"
#include "engine/render/png_io.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/software_backend.h"
#include "engine/render/software_blit.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/services/pending_files.h"
#include "engine/services/screen.h"
#include "tests/support/frames.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// A PNG of w × h whose pixel (x, y) is px(x, y), straight ARGB.
template <class Fn>
std::string Png(int w, int h, Fn px) {
  std::vector<uint32_t> argb(size_t(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) argb[size_t(y * w + x)] = px(x, y);
  std::string bytes, error;
  EXPECT_TRUE(WritePng(argb.data(), w, h, w, {}, &bytes, &error)) << error;
  return bytes;
}

PngSource InMemory(std::string bytes) { return {{}, std::make_shared<const std::string>(std::move(bytes))}; }

TEST(Pictures, ReadWholeTheyArePremultipliedAndReducedEachPixelAveragesItsArea) {
  // Columns of 2 × 2 blocks: opaque red over transparent, and a grey ramp.
  auto source = InMemory(Png(4, 2, [](int x, int y) -> uint32_t {
    if (x < 2) return y == 0 && x == 0 ? 0xFFFF0000u : 0x00000000u;
    return 0xFF000000u | uint32_t(x == 2 ? 100 : 200) * 0x010101u;
  }));
  std::string error;
  auto whole = ReadPngImage(source, 0, 0, &error);
  ASSERT_TRUE(whole) << error;
  EXPECT_EQ(whole->w, 4);
  EXPECT_FALSE(whole->opaque);
  EXPECT_EQ(whole->px[0], 0xFFFF0000u);
  EXPECT_EQ(whole->px[1], 0u);
  auto half = ReadPngImage(source, 2, 1, &error);
  ASSERT_TRUE(half) << error;
  ASSERT_EQ(half->w, 2);
  ASSERT_EQ(half->h, 1);
  // One red pixel in four: a quarter of red at a quarter of opacity (premultiplied).
  EXPECT_EQ(half->px[0], 0x40400000u);
  EXPECT_EQ(half->px[1], 0xFF969696u);  // (100 + 200) / 2 = 150
  // A reduction that does not divide evenly still averages areas: 3 → 2 columns of one row.
  auto ramp = InMemory(Png(3, 1, [](int x, int) { return 0xFF000000u | uint32_t(x * 90) << 16; }));
  auto two = ReadPngImage(ramp, 2, 1, &error);
  ASSERT_TRUE(two) << error;
  EXPECT_EQ((two->px[0] >> 16) & 255, 30u);   // (0 * 1 + 90 * 0.5) / 1.5
  EXPECT_EQ((two->px[1] >> 16) & 255, 150u);  // (90 * 0.5 + 180 * 1) / 1.5
  EXPECT_TRUE(two->opaque);
}

// A straight-alpha pixel premultiplied, rounded to the nearest level.
uint32_t PremultipliedOf(uint32_t p) {
  uint32_t a = p >> 24;
  auto ch = [a](uint32_t c) { return (c * a + 127) / 255; };
  return a == 255 ? p : a << 24 | ch((p >> 16) & 255) << 16 | ch((p >> 8) & 255) << 8 | ch(p & 255);
}

// The reduction as plain arithmetic, channel by channel and column by column, without any of
// the reader's shortcuts (clear stretches passed over, four channels at once): what each pixel
// of a reduced picture must be, to the bit.
std::vector<uint32_t> PlainReduction(const std::vector<uint32_t>& argb, int sw, int sh, int w, int h, bool* opaque) {
  auto premultiply = PremultipliedOf;
  std::vector<uint32_t> out(size_t(w) * size_t(h));
  *opaque = true;
  if (w == sw && h == sh) {
    for (size_t i = 0; i < out.size(); ++i) {
      out[i] = premultiply(argb[i]);
      if ((argb[i] >> 24) != 255) *opaque = false;
    }
    return out;
  }
  double step_x = double(sw) / w, step_y = double(sh) / h;
  std::vector<float> line(size_t(w + 1) * 4), sums(size_t(w) * 4, 0.f), next(size_t(w) * 4, 0.f);
  float area = float(step_x * step_y);
  for (int row = 0; row < sh; ++row) {
    std::fill(line.begin(), line.end(), 0.f);
    for (int x = 0; x < sw; ++x) {
      uint32_t p = premultiply(argb[size_t(row) * size_t(sw) + size_t(x)]);
      int i = std::min(w - 1, int(x / step_x));
      float share = float(std::clamp((i + 1) * step_x - x, 0.0, 1.0));
      for (int k = 0; k < 4; ++k) {
        float c = float((p >> (8 * k)) & 255);
        line[size_t(i * 4 + k)] += c * share;
        line[size_t(i * 4 + 4 + k)] += c * (1 - share);
      }
    }
    int y = std::min(h - 1, int(row / step_y));
    double edge = (y + 1) * step_y;
    float share = float(std::clamp(edge - row, 0.0, 1.0));
    for (size_t i = 0; i < sums.size(); ++i) {
      sums[i] += line[i] * share;
      next[i] += line[i] * (1 - share);
    }
    if (row + 1 >= edge - 1e-9 || row + 1 == sh) {
      for (int x = 0; x < w; ++x) {
        auto channel = [&](int k) { return uint32_t(std::clamp(sums[size_t(x * 4 + k)] / area + 0.5f, 0.f, 255.f)); };
        uint32_t a = channel(3);
        if (a != 255) *opaque = false;
        out[size_t(y) * size_t(w) + size_t(x)] =
            a << 24 | std::min(a, channel(2)) << 16 | std::min(a, channel(1)) << 8 | std::min(a, channel(0));
      }
      std::swap(sums, next);
      std::fill(next.begin(), next.end(), 0.f);
    }
  }
  return out;
}

TEST(Pictures, ReducedPicturesAreThePlainAreaAverageToTheBit) {
  uint32_t seed = 12345;
  auto random = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  // Straight-alpha pictures with what a reduction must get right: clear stretches (with and
  // without colour in them) between pixels that are not, faint pixels whose colours
  // premultiply to nothing, opaque areas, and cut-out edges.
  struct Picture {
    const char* what;
    std::function<uint32_t(int x, int y, int w, int h)> px;
  } pictures[] = {
      {"noise", [&](int, int, int, int) {
         uint32_t p = random();
         uint32_t a = (p >> 24) % 3 == 0 ? 0 : (p >> 24) % 3 == 1 ? 255 : p >> 24;
         return a << 24 | (random() & 0xFFFFFF);
       }},
      {"a cut-out disc with clear columns through it", [&](int x, int y, int w, int h) -> uint32_t {
         double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
         double d = std::sqrt(dx * dx + dy * dy) * 2 * std::min(w, h);
         if (x % 7 == 3 || d > std::min(w, h) * 0.9) return (x * 37) % 2 ? 0x00FFFFFFu : 0u;
         uint32_t a = uint32_t(std::clamp((std::min(w, h) * 0.9 - d) * 60, 0.0, 255.0));
         return a << 24 | uint32_t(x * 9 & 255) << 16 | uint32_t(y * 5 & 255) << 8 | 0x40;
       }},
      {"opaque", [&](int, int, int, int) { return 0xFF000000u | (random() & 0xFFFFFF); }},
      {"clear", [&](int x, int, int, int) { return x % 2 ? 0x00FF8040u : 0u; }},
      {"faint", [&](int x, int y, int, int) { return uint32_t(1 + (x + y) % 3) << 24 | 0xFFFFFFu; }},
      {"a lone pixel", [&](int x, int y, int w, int h) { return x == w - 1 && y == h / 2 ? 0xFF3366FFu : 0u; }},
  };
  struct Size {
    int sw, sh, w, h;
  } sizes[] = {
      {1, 1, 1, 1},     {5, 1, 1, 1},     {1, 7, 1, 3},      {7, 5, 3, 2},     {9, 9, 8, 8},     {3, 3, 1, 1},
      {13, 11, 13, 11}, {64, 64, 64, 20}, {64, 64, 20, 64},  {100, 37, 33, 17}, {257, 3, 2, 1},  {31, 301, 7, 299},
      {538, 556, 310, 320},
  };
  for (const Picture& picture : pictures)
    for (const Size& s : sizes) {
      std::vector<uint32_t> argb(size_t(s.sw) * size_t(s.sh));
      for (int y = 0; y < s.sh; ++y)
        for (int x = 0; x < s.sw; ++x) argb[size_t(y) * size_t(s.sw) + size_t(x)] = picture.px(x, y, s.sw, s.sh);
      SoftImageBuilder builder(s.sw, s.sh, s.w, s.h);
      for (int y = 0; y < s.sh; ++y) builder.AddRow(argb.data() + size_t(y) * size_t(s.sw));
      auto image = builder.Finish();
      ASSERT_TRUE(image);
      bool opaque = false;
      std::vector<uint32_t> plain = PlainReduction(argb, s.sw, s.sh, s.w, s.h, &opaque);
      std::string at = std::string(picture.what) + ", " + std::to_string(s.sw) + " x " + std::to_string(s.sh) + " -> " +
                       std::to_string(s.w) + " x " + std::to_string(s.h);
      ASSERT_EQ(image->px.size(), plain.size()) << at;
      size_t differ = 0, first = 0;
      for (size_t i = plain.size(); i-- > 0;)
        if (image->px[i] != plain[i]) ++differ, first = i;
      EXPECT_EQ(differ, 0u) << at << ": first at " << first % size_t(s.w) << ", " << first / size_t(s.w) << ", "
                            << std::hex << image->px[first] << " instead of " << plain[first];
      EXPECT_EQ(image->opaque, opaque) << at;
    }
}

TEST(Pictures, DamagedSourcesAreErrorsNotCrashes) {
  std::string good = Png(8, 8, [](int, int) { return 0xFF00FF00u; });
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"cut after the header", good.substr(0, 40)},
      {"cut half way", good.substr(0, good.size() / 2)},
      {"not a PNG", "GIF89a and so on, not a PNG at all"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ReadPngImage(InMemory(c.bytes), 0, 0, &error), nullptr) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
  std::string error;
  EXPECT_EQ(ReadPngImage({"/nowhere/at/all.png", nullptr}, 0, 0, &error), nullptr);
}

// A PNG made by hand, each row stored with the filter `filter(y)` (0 to 4, or a bad one) and
// the stream in stored deflate blocks split over two IDAT chunks; `damage` spoils it after.
struct HandMadePng {
  int w, h, channels;  // 3: RGB, 4: RGBA
  std::vector<uint32_t> argb;  // straight ARGB, what the picture holds
  std::string bytes;

  static uint32_t Crc(const std::string& s) {
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : s) {
      c ^= b;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
  }
  static std::string Be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
  static std::string Chunk(const std::string& type, const std::string& data) {
    return Be32(uint32_t(data.size())) + type + data + Be32(Crc(type + data));
  }

  HandMadePng(int w_, int h_, int channels_, const std::function<int(int)>& filter, uint32_t seed)
      : w(w_), h(h_), channels(channels_), argb(size_t(w_ * h_)) {
    for (uint32_t& p : argb) {
      seed = seed * 1664525u + 1013904223u;
      p = channels == 3 ? seed | 0xFF000000u : seed;
    }
    std::string raw;
    std::vector<uint8_t> prior(size_t(w * channels), 0), row(prior.size());
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint32_t p = argb[size_t(y * w + x)];
        uint8_t rgba[4] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
        std::memcpy(&row[size_t(x * channels)], rgba, size_t(channels));
      }
      int f = filter(y);
      raw += char(f);
      for (size_t i = 0; i < row.size(); ++i) {
        int a = i >= size_t(channels) ? row[i - size_t(channels)] : 0, b = prior[i];
        int c = i >= size_t(channels) ? prior[i - size_t(channels)] : 0;
        int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        int predicted[] = {0, a, b, (a + b) / 2, pa <= pb && pa <= pc ? a : pb <= pc ? b : c};
        raw += char(row[i] - (f >= 0 && f <= 4 ? predicted[f] : 0));
      }
      prior = row;
    }
    // zlib: a header, stored blocks, the Adler-32 of the whole.
    std::string z = "\x78\x01";
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
      size_t n = std::min<size_t>(65535, raw.size() - at);
      bool last = at + n >= raw.size();
      z += char(last ? 1 : 0);
      z += char(n & 255), z += char(n >> 8), z += char(~n & 255), z += char((~n >> 8) & 255);
      z += raw.substr(at, n);
      if (last) break;
    }
    uint32_t s1 = 1, s2 = 0;
    for (unsigned char b : raw) s1 = (s1 + b) % 65521, s2 = (s2 + s1) % 65521;
    z += Be32(s2 << 16 | s1);
    std::string ihdr = Be32(uint32_t(w)) + Be32(uint32_t(h)) + std::string{8, char(channels == 4 ? 6 : 2), 0, 0, 0};
    bytes = std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", ihdr) + Chunk("IDAT", z.substr(0, z.size() / 2)) +
            Chunk("IDAT", z.substr(z.size() / 2)) + Chunk("IEND", "");
  }
  // The IDAT chunks' data (the zlib stream) and where it ends.
  size_t StreamEnd() const { return bytes.size() - 12 - 4; }
  void FixCrcs() {
    // Every chunk's CRC made right again, as far as the chunks' lengths hold.
    for (size_t at = 8; at + 12 <= bytes.size();) {
      uint32_t n = uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
                   uint32_t(uint8_t(bytes[at + 2])) << 8 | uint8_t(bytes[at + 3]);
      if (n > bytes.size() - at - 12) break;  // a length the damage made too long
      bytes.replace(at + 8 + n, 4, Be32(Crc(bytes.substr(at + 4, n + 4))));
      at += n + 12;
    }
  }
};

TEST(Pictures, EveryRowFilterReadsBackExactlyInRgbAndRgba) {
  struct Case {
    int w, h, channels;
  } cases[] = {{1, 1, 4}, {1, 6, 3}, {5, 3, 4}, {37, 11, 3}, {300, 250, 4}};  // the last over two stored blocks
  for (const Case& c : cases)
    for (int shift = 0; shift < 5; ++shift) {
      HandMadePng png(c.w, c.h, c.channels, [shift](int y) { return (y + shift) % 5; }, uint32_t(c.w * 31 + shift));
      std::string error;
      auto image = ReadPngImage(InMemory(png.bytes), 0, 0, &error);
      ASSERT_TRUE(image) << c.w << " x " << c.h << ": " << error;
      size_t differ = 0;
      for (size_t i = 0; i < png.argb.size(); ++i) differ += image->px[i] != PremultipliedOf(png.argb[i]);
      EXPECT_EQ(differ, 0u) << c.w << " x " << c.h << " x " << c.channels << ", filters from " << shift;
      EXPECT_EQ(image->opaque, c.channels == 3);
    }
}

TEST(Pictures, DamagedStreamsAndChunksAreRefused) {
  auto row_filter = [](int y) { return y % 5; };
  struct Case {
    const char* what;
    std::function<void(HandMadePng&)> damage;
  } cases[] = {
      {"a wrong Adler-32 (with the chunk's CRC right)", [](HandMadePng& p) {
         p.bytes[p.StreamEnd() - 1] ^= 1;
         p.FixCrcs();
       }},
      {"a wrong CRC", [](HandMadePng& p) { p.bytes[p.StreamEnd() + 1] ^= 0x10; }},
      {"a row of a filter that does not exist", [](HandMadePng& p) {
         p = HandMadePng(p.w, p.h, p.channels, [](int y) { return y == 3 ? 7 : 0; }, 9);
       }},
      {"fewer rows than the header says", [](HandMadePng& p) {
         HandMadePng shorter(p.w, p.h - 2, p.channels, [](int y) { return y % 5; }, 9);
         std::string ihdr = HandMadePng::Be32(uint32_t(p.w)) + HandMadePng::Be32(uint32_t(p.h));
         shorter.bytes.replace(16, 8, ihdr);
         shorter.FixCrcs();
         p = shorter;
       }},
      {"no IEND", [](HandMadePng& p) { p.bytes.resize(p.bytes.size() - 12); }},
  };
  for (int channels : {3, 4}) {
    HandMadePng good(20, 9, channels, row_filter, 9);
    std::string error;
    ASSERT_TRUE(ReadPngImage(InMemory(good.bytes), 0, 0, &error)) << error;
    for (const Case& c : cases) {
      HandMadePng bad = good;
      c.damage(bad);
      EXPECT_EQ(ReadPngImage(InMemory(bad.bytes), 0, 0, &error), nullptr) << c.what;
      EXPECT_FALSE(error.empty()) << c.what;
      EXPECT_EQ(ReadPngImage(InMemory(bad.bytes), 10, 4, &error), nullptr) << c.what << ", reduced";
    }
  }
}

// Bytes changed at random, with the chunks' CRCs made right again so that the damage reaches
// the header, the stream and the rows: a picture of the right size or a refusal, never a crash.
TEST(Pictures, RandomlyDamagedPicturesAreReadOrRefusedNeverACrash) {
  HandMadePng good(23, 17, 4, [](int y) { return y % 5; }, 5);
  uint32_t seed = 99;
  auto random = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int round = 0; round < 600; ++round) {
    HandMadePng bad = good;
    for (int k = 0, n = 1 + int(random() % 4); k < n; ++k) bad.bytes[8 + random() % (bad.bytes.size() - 8)] = char(random());
    if (round % 3 == 0) bad.FixCrcs();
    if (round % 7 == 0) bad.bytes.resize(8 + random() % (bad.bytes.size() - 8));
    std::string error;
    for (int w : {0, 9}) {
      auto image = ReadPngImage(InMemory(bad.bytes), w, w, &error);
      if (image) EXPECT_EQ(image->px.size(), w ? 81u : size_t(23 * 17)) << round;
      else EXPECT_FALSE(error.empty()) << round;
    }
  }
}

// ---------------------------------------------------------------- through the renderer

class PicturesInFrames : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zn-pictures-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    Log::Clear();
    Screen::SetSize(200, 200);
    SceneManager::Register("Pictures", [] {});
    SceneManager::LoadImmediately("Pictures");
    GameObject::Create("Main Camera")->AddComponent<Camera>();
  }
  void TearDown() override {
    SceneManager::UnloadActive();
    SceneManager::ClearRegistry();
    Screen::SetSize(1080, 1920);
    fs::remove_all(dir_);
  }
  // A name with a number ("p3"), appended rather than by `"p" + std::to_string(i)`, which an
  // optimised GCC 12 build reports as a false overlap (-Wrestrict).
  static std::string Numbered(const char* prefix, int i) {
    std::string name(prefix);
    name += std::to_string(i);
    return name;
  }
  // A lazily read picture of w × h from a file of its own.
  std::shared_ptr<Texture> File(const std::string& name, int w, int h) {
    std::string file = (dir_ / (name + ".png")).string();
    std::ofstream(file, std::ios::binary) << Png(w, h, [](int x, int y) { return 0xFF000000u | uint32_t(x ^ y) << 8; });
    return Texture::FromPngLazy(file, name);
  }
  // A sprite of the texture `size` screen pixels wide (the camera shows the screen's height as
  // 19.2 units).
  SpriteRenderer* Show(const std::shared_ptr<Texture>& texture, float size) {
    auto* sr = GameObject::Create("Sprite")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Whole(texture);
    float scale = size / float(texture->width()) * (100.f * 19.2f / float(Screen::height()));
    sr->transform().SetLocalScale({scale, scale, 1});
    return sr;
  }
  fs::path dir_;
};

TEST_F(PicturesInFrames, AreReadAtTheSizeDrawnAndWholeOnceDrawnLarger) {
  auto texture = File("big", 160, 160);
  SpriteRenderer* sr = Show(texture, 40);
  SoftwareFrame frame;
  frame.Render();
  EXPECT_FALSE(texture->decoded());  // read straight into the renderer's own pixels
  EXPECT_EQ(frame.renderer()->CachedTextureCount(), 1u);
  const size_t quarter = 40 * 40 * 4;
  size_t bytes = 0;
  SDL_Surface* s = frame.Render();
  ASSERT_TRUE(s);
  // Drawn 40 pixels wide: kept 40 pixels wide, drawn again without being read again.
  bytes = frame.renderer()->PictureFor(texture)->bytes();
  EXPECT_EQ(bytes, quarter);
  float scale = 120.f / 160.f * (100.f * 19.2f / 200.f);
  sr->transform().SetLocalScale({scale, scale, 1});
  frame.Render();
  EXPECT_EQ(frame.renderer()->PictureFor(texture)->bytes(), size_t(160 * 160 * 4));
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(PicturesInFrames, APictureThatCannotBeReadIsOneErrorAndDrawsNothing) {
  auto texture = File("broken", 64, 64);
  std::ofstream(dir_ / "broken.png", std::ios::binary | std::ios::trunc) << Png(64, 64, [](int, int) { return 0xFFFFFFFFu; }).substr(0, 60);
  Show(texture, 100);
  SoftwareFrame frame;
  SDL_Surface* s = frame.Render();
  ASSERT_TRUE(s);
  frame.Render();
  EXPECT_EQ(Log::ErrorCount(), 1);  // said once, not at every frame
  // Nothing where the picture would be: the camera's background, not a solid box.
  uint32_t centre = static_cast<uint32_t*>(s->pixels)[100 * (s->pitch / 4) + 100];
  uint32_t corner = static_cast<uint32_t*>(s->pixels)[0];
  EXPECT_EQ(centre, corner);
}

// A picture whose file the platform is still fetching draws nothing and says nothing until the
// file is here, then shows: it is asked for again at each frame, never given up on.
TEST_F(PicturesInFrames, APictureStillComingShowsOnceItsFileIsHere) {
  std::string file = (dir_ / "coming.png").string();
  PendingFiles::Expect(file, 64, 64);
  auto texture = Texture::FromPngLazy(file, "coming");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 64);
  Show(texture, 100);
  SoftwareFrame frame;
  SDL_Surface* s = frame.Render();
  ASSERT_TRUE(s);
  const auto centre = [&] { return static_cast<uint32_t*>(s->pixels)[100 * (s->pitch / 4) + 100]; };
  const uint32_t background = static_cast<uint32_t*>(s->pixels)[0];
  EXPECT_EQ(centre(), background);
  frame.Render();
  EXPECT_EQ(Log::ErrorCount(), 0);
  std::ofstream(file, std::ios::binary) << Png(64, 64, [](int, int) { return 0xFFFFFFFFu; });
  PendingFiles::Arrived(file);
  s = frame.Render();
  EXPECT_NE(centre(), background);
  EXPECT_EQ(Log::ErrorCount(), 0);
  PendingFiles::Clear();
}

TEST_F(PicturesInFrames, PicturesNoLongerShownGoBeyondTheBudget) {
  auto a = File("a", 100, 100), b = File("b", 100, 100);
  SpriteRenderer* first = Show(a, 100);
  SoftwareFrame frame;
  frame.Render();
  EXPECT_EQ(frame.renderer()->CachedTextureCount(), 1u);
  first->gameObject()->SetActive(false);
  Show(b, 100);
  frame.renderer()->SetIdleBudget(SceneRenderer::kDefaultIdleBudget);
  frame.Render();
  // The budget of a window's frames keeps the picture of a screen just left.
  EXPECT_EQ(frame.renderer()->CachedTextureCount(), 2u);
  frame.renderer()->SetIdleBudget(0);  // that of frames in memory does not
  frame.Render();
  EXPECT_EQ(frame.renderer()->CachedTextureCount(), 1u);
}

TEST_F(PicturesInFrames, AFrameWrittenBandByBandIsTheFrameDrawnWhole) {
  Screen::SetSize(300, 301);  // bands of 128 rows that do not divide the height
  for (int i = 0; i < 12; ++i) {
    SpriteRenderer* sr = Show(File(Numbered("p", i), 64, 48), 70);
    sr->transform().SetPosition({float(i % 4) * 4 - 6, float(i / 4) * 5 - 5, 0});
    sr->transform().SetLocalEulerAngles({0, 0, float(i * 31)});
  }
  SoftwareFrame whole_frame, band_frame;
  SDL_Surface* whole = whole_frame.Render();
  ASSERT_TRUE(whole);
  std::string png;
  ASSERT_TRUE(band_frame.WritePng({}, &png));
  std::string error;
  auto back = ReadPngImage(InMemory(png), 0, 0, &error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->w, whole->w);
  ASSERT_EQ(back->h, whole->h);
  int differing = 0;
  for (int y = 0; y < whole->h; ++y)
    for (int x = 0; x < whole->w; ++x)
      differing += back->px[size_t(y * back->w + x)] != static_cast<uint32_t*>(whole->pixels)[y * (whole->pitch / 4) + x];
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace zn

namespace zn {
namespace {

// ---------------------------------------------------------------- drawing only what changed

SoftDraw Fill(PixelRect r, Rgba8 c) {
  SoftDraw d;
  d.clip = {0, 0, 100, 100};
  d.quad.origin = {float(r.x0), float(r.y0)};
  d.quad.axis_s = {float(r.x1 - r.x0), 0};
  d.quad.axis_t = {0, float(r.y1 - r.y0)};
  d.quad.tint = c;
  return d;
}

TEST(FrameDiffs, OnlyWhatChangedIsDrawnAgain) {
  const PixelRect frame{0, 0, 100, 100};
  const Rgba8 red{255, 0, 0, 255}, blue{0, 0, 255, 255}, grey{90, 90, 90, 255};
  std::vector<SoftDraw> first{Fill(frame, grey), Fill({10, 10, 20, 20}, red), Fill({60, 60, 70, 70}, blue)};
  FrameDiff diff;
  std::vector<PixelRect> changed;
  diff.Changed(first, frame, &changed);
  EXPECT_EQ(changed, std::vector<PixelRect>{frame});  // nothing known yet: all of it
  diff.Take(first);
  diff.Changed(first, frame, &changed);
  EXPECT_TRUE(changed.empty());
  // One square moves: where it was and where it is, nothing else.
  auto moved = first;
  moved[1] = Fill({25, 10, 35, 20}, red);
  diff.Changed(moved, frame, &changed);
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0], (PixelRect{10, 10, 35, 20}));  // the two nearly meet: one rectangle
  moved[1] = Fill({80, 80, 90, 90}, red);
  diff.Changed(moved, frame, &changed);
  EXPECT_EQ(changed.size(), 2u);  // far apart: two
  // Two overlapping drawings change places: both, though each is the same drawing.
  auto swapped = std::vector<SoftDraw>{first[0], Fill({15, 15, 25, 25}, blue), first[1], first[2]};
  diff.Take(swapped);
  std::swap(swapped[1], swapped[2]);
  diff.Changed(swapped, frame, &changed);
  ASSERT_FALSE(changed.empty());
  EXPECT_TRUE(changed[0].Intersect({15, 15, 20, 20}) == (PixelRect{15, 15, 20, 20}));
  // The same drawing of another picture (a new one in the old one's place) changed.
  auto a = SoftImage::FromStraightArgb(1, 1, std::vector<uint32_t>{0xFF00FF00u}.data());
  auto b = SoftImage::FromStraightArgb(1, 1, std::vector<uint32_t>{0xFF00FF00u}.data());
  SoftDraw pa = Fill({50, 0, 60, 10}, {255, 255, 255, 255});
  pa.quad.image = a.get(), pa.quad.src = {0, 0, 1, 1}, pa.quad.u1 = 1, pa.quad.v1 = 1;
  SoftDraw pb = pa;
  pb.quad.image = b.get();
  diff.Take(std::vector<SoftDraw>{first[0], pa});
  diff.Changed(std::vector<SoftDraw>{first[0], pb}, frame, &changed);
  EXPECT_EQ(changed, std::vector<PixelRect>{(PixelRect{50, 0, 60, 10})});
  diff.Forget();
  diff.Changed(std::vector<SoftDraw>{first[0], pb}, frame, &changed);
  EXPECT_EQ(changed, std::vector<PixelRect>{frame});
}

// A frame kept and drawn again only where it changed is, pixel for pixel, the frame drawn
// afresh, whatever moves, turns, fades, hides or comes in front from one frame to the next.
TEST_F(PicturesInFrames, FramesDrawnWhereTheyChangedAreTheFramesDrawnAfresh) {
  Screen::SetSize(240, 180);
  std::vector<SpriteRenderer*> sprites;
  for (int i = 0; i < 9; ++i) {
    // Drawn at their own size, so that both frames read the same pictures.
    SpriteRenderer* sr = Show(File(Numbered("s", i), 40 + i * 6, 30 + i * 4), float(40 + i * 6));
    sr->transform().SetPosition({float(i % 3) * 6 - 6, float(i / 3) * 5 - 5, 0});
    sprites.push_back(sr);
  }
  SoftwareFrame kept;
  test::Repeatable random{12345u};
  for (int step = 0; step < 40; ++step) {
    SpriteRenderer* sr = sprites[size_t(random.Next(9))];
    switch (random.Next(5)) {
      case 0: sr->transform().SetPosition(sr->transform().position() + Vec3{float(random.Next(5) - 2) * 0.7f, float(random.Next(5) - 2) * 0.5f, 0}); break;
      case 1: sr->transform().SetLocalEulerAngles({0, 0, float(random.Next(360))}); break;
      case 2: sr->color = {1, 1, 1, float(random.Next(4) + 1) / 4}; break;
      case 3: sr->gameObject()->SetActive(!sr->gameObject()->activeSelf()); break;
      default: sr->sortingOrder = random.Next(5); break;
    }
    SDL_Surface* incremental = kept.Render();
    SoftwareFrame fresh;
    SDL_Surface* whole = fresh.Render();
    ASSERT_TRUE(incremental && whole);
    int differing = 0;
    for (int y = 0; y < whole->h; ++y)
      for (int x = 0; x < whole->w; ++x)
        differing += static_cast<uint32_t*>(incremental->pixels)[y * (incremental->pitch / 4) + x] !=
                     static_cast<uint32_t*>(whole->pixels)[y * (whole->pitch / 4) + x];
    ASSERT_EQ(differing, 0) << "step " << step;
  }
}

// A large drawing that changes at every frame under others that now and then change: the frame
// is then composed of what lies under it and what lies over it, each kept as a picture of its
// own. Composed, it is the frame drawn afresh but for rounding (the drawings over it are blended
// together before they are laid over it).
TEST_F(PicturesInFrames, FramesComposedAroundATurningDrawingAreTheFramesDrawnAfresh) {
  Screen::SetSize(240, 180);
  SpriteRenderer* big = Show(File("big", 200, 200), 230.f);
  big->sortingOrder = -1;
  big->color = {1, 1, 1, 0.8f};
  std::vector<SpriteRenderer*> sprites;
  for (int i = 0; i < 6; ++i) {
    SpriteRenderer* sr = Show(File(Numbered("s", i), 30 + i * 6, 24 + i * 4), float(30 + i * 6));
    sr->transform().SetPosition({float(i % 3) * 6 - 6, float(i / 3) * 5 - 3, 0});
    sr->color = {1, 1, 1, 0.5f + 0.1f * float(i)};
    sprites.push_back(sr);
  }
  test::Repeatable random{777u};
  const bool pixman = PixmanSpans();
  // With pixman's spans where the game has them, and with ours alone.
  std::optional<SoftwareFrame> kept;
  for (int step = 0; step < 60; ++step) {
    if (step % 30 == 0) {
      SetPixmanSpans(pixman && step == 0);
      kept.emplace();
    }
    big->transform().SetLocalEulerAngles({0, 0, float(step * 7)});
    if (step % 3 == 2) {
      SpriteRenderer* sr = sprites[size_t(random.Next(6))];
      switch (random.Next(3)) {
        case 0: sr->transform().SetPosition(sr->transform().position() + Vec3{float(random.Next(5) - 2) * 0.7f, 0.4f, 0}); break;
        case 1: sr->color = {1, 1, 1, float(random.Next(4) + 1) / 4}; break;
        default: sr->gameObject()->SetActive(!sr->gameObject()->activeSelf()); break;
      }
    }
    SDL_Surface* composed = kept->Render();
    SoftwareFrame fresh;
    SDL_Surface* whole = fresh.Render();
    ASSERT_TRUE(composed && whole);
    ASSERT_LE(test::WorstLevelsApart(composed, whole), 2) << "step " << step;
  }
  SetPixmanSpans(pixman);
}

}  // namespace
}  // namespace zn

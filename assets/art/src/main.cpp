// zandrimo-art DIR                         draws every picture of the game into DIR
// zandrimo-art --contact-sheet OUT.png DIR  one review sheet of what DIR holds
// zandrimo-art --web-icons DIR              the browser page's icons into DIR
// zandrimo-art --app-icon SIZE OUT.png      the desktop icon, drawn at SIZE × SIZE pixels
#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "canvas.h"
#include "jobs.h"
#include "ui_kit.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: zandrimo-art RESOURCES_DIR\n       zandrimo-art --contact-sheet OUT.png RESOURCES_DIR\n"
               "       zandrimo-art --web-icons DIR\n"
               "       zandrimo-art --app-icon SIZE OUT.png\n");
  return 2;
}

// Fonts are looked up once before the threads start, so they share a warm cache.
void WarmUpFonts() {
  assets::art::Image scratch(8, 8);
  assets::art::Context cr(scratch);
  // Face, slant and weight must match SelectFont in paint.cpp, or the threads would look up a
  // different font from the one loaded here.
  cairo_select_font_face(cr, "Comfortaa", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, "Zandrimo", &ext);
}

// The stamp is removed before anything is drawn and written again only when no job failed, so a
// run that breaks off leaves none behind. The output root and the font are set up before RunJobs
// starts its threads.
int Generate(const std::filesystem::path& dir) {
  auto start = std::chrono::steady_clock::now();
  std::filesystem::create_directories(dir);
  const auto stamp = dir / ".art.stamp";
  std::filesystem::remove(stamp);
  assets::art::SetOutputRoot(dir);
  WarmUpFonts();

  assets::art::JobList jobs;
  assets::art::AddCharacterJobs(jobs);
  assets::art::AddBackgroundJobs(jobs);
  assets::art::AddUiJobs(jobs);
  assets::art::AddPromoJobs(jobs);
  // hardware_concurrency may return 0 when the number of cores is unknown.
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  auto failures = assets::art::RunJobs(jobs, threads);
  for (const auto& f : failures) std::fprintf(stderr, "zandrimo-art: %s\n", f.c_str());
  if (!failures.empty()) return 1;

  std::ofstream(stamp) << "art\n";
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("zandrimo-art: %zu jobs done in %.1f s on %u threads\n", jobs.size(), seconds, threads);
  return 0;
}

// The icon is drawn afresh at each size rather than scaled, so the small ones stay sharp.
int WriteAppIcon(const std::string& size_text, const std::filesystem::path& out) {
  size_t used = 0;
  int size = 0;
  try {
    size = std::stoi(size_text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != size_text.size() || size < 16 || size > 1024) {
    std::fprintf(stderr, "zandrimo-art: the icon size must be a number of pixels from 16 to 1024, not '%s'\n",
                 size_text.c_str());
    return 2;
  }
  assets::art::Image image(size, size);
  {
    assets::art::Context cr(image);
    assets::art::Painter p(cr, size * 7.0 / 256);
    assets::art::DrawAppIcon(p, size);
  }
  image.Save(out);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc == 2 && argv[1][0] != '-') return Generate(argv[1]);
    if (argc == 4 && std::string(argv[1]) == "--contact-sheet") {
      assets::art::WriteContactSheet(argv[2], argv[3]);
      return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--web-icons") {
      WarmUpFonts();
      assets::art::WriteWebIcons(argv[2]);
      return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "--app-icon") return WriteAppIcon(argv[2], argv[3]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zandrimo-art: %s\n", e.what());
    return 1;
  }
  return Usage();
}

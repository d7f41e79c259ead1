/*
 * Turns texts into pictures that fit their box, using the first font file that has all their
 * letters. SetFamilies starts the file search and Files takes its answer once; For picks a file
 * for each text, Fit measures it through Break at smaller and smaller ranges of sizes, and Render
 * draws it. They share one FontState of open fonts and remembered answers, which has no lock of
 * its own. Changing the families empties those caches, because the answers hold indexes into the
 * old file list.
 */
#include "engine/render/font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <future>
#include <system_error>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/threads.h"

namespace zn {
namespace {

struct FontState {
  std::vector<std::string> families;
  std::future<std::vector<std::string>> search;  // begun when the families were named
  bool searched = false;
  std::vector<std::string> files;         // best first
  std::map<std::pair<size_t, int>, TTF_Font*> open;  // (file, pixel size)
  std::unordered_map<std::string, size_t> face_for;  // text → the file that shows all of it
  std::unordered_map<std::string, Fonts::Fitted> fits;
};

FontState& F() {
  static FontState s;
  return s;
}

// Caches of texts grow with what the game shows; past this many entries they start again.
constexpr size_t kMaxCached = 4096;

// Sizes are clamped before the lookup, so requests for 600 and 512 share one entry. Calling
// Files() here also fills s.files, which is indexed below.
TTF_Font* Open(size_t face, int pixel_size) {
  pixel_size = std::clamp(pixel_size, Fonts::kMinPixelSize, 512);
  FontState& s = F();
  if (face >= Fonts::Files().size()) return nullptr;
  if (auto it = s.open.find({face, pixel_size}); it != s.open.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(s.files[face].c_str(), pixel_size);
  if (!font) Log::Error("Font '" + s.files[face] + "' could not be opened: " + TTF_GetError());
  // A failed open is stored as null too, so the same file and size is neither tried nor logged
  // again until CloseAll.
  s.open[{face, pixel_size}] = font;
  return font;
}

// The letters of a UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<uint32_t> Letters(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many bytes follow: 0xC3 >> 5 is 6, so one. With 0xA9 after it, (3 <<
    // 6) | 0x29 gives 0xE9, "é".
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1f) : extra == 2 ? (c & 0x0f) : (c & 0x07);
    bool ok = extra >= 0 && i + size_t(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char n = static_cast<unsigned char>(text[i + size_t(k)]);
      if ((n >> 6) != 2) ok = false;
      cp = (cp << 6) | (n & 0x3f);
    }
    out.push_back(ok ? cp : 0xfffd);
    // After a broken sequence only one byte is skipped, so a good letter right behind it is still
    // read.
    i += ok ? size_t(extra) + 1 : 1;
  }
  return out;
}

int WidthOf(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

// Lines no wider than `width` where the spaces allow it (a word wider than that has a line of
// its own), and a new line at every '\n'.
std::vector<std::string> Break(TTF_Font* font, const std::string& text, int width) {
  std::vector<std::string> lines;
  size_t start = 0;
  // With <= an empty text still gives one empty line, and so does the end of a text after its last
  // '\n'. Measure relies on having at least one line.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string line;
    size_t at = 0;
    while (at <= paragraph.size()) {
      size_t space = paragraph.find(' ', at);
      std::string word = paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
      // Empty words are dropped, so runs of spaces shrink to one and those at the ends of a line
      // vanish, even when nothing is wrapped.
      if (!word.empty()) {
        std::string longer = line.empty() ? word : line + " " + word;
        if (line.empty() || WidthOf(font, longer) <= width) {
          line = std::move(longer);
        } else {
          lines.push_back(std::move(line));
          line = std::move(word);
        }
      }
      if (space == std::string::npos) break;
      at = space + 1;
    }
    lines.push_back(std::move(line));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// Without a font the width stays 0, which tells Fit that trying other sizes is pointless.
Fonts::Fitted Measure(const std::string& text, int size, int width, bool wrap) {
  Fonts::Fitted f;
  f.size = size;
  TTF_Font* font = Fonts::For(text, size);
  if (!font) {
    f.lines = text;
    return f;
  }
  std::vector<std::string> lines = Break(font, text, wrap ? width : INT_MAX);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) f.lines += '\n';
    f.lines += lines[i];
    f.width = std::max(f.width, WidthOf(font, lines[i]));
  }
  // As SDL_ttf stacks wrapped lines: a line skip apart, the last one a whole line high.
  f.height = int(lines.size() - 1) * TTF_FontLineSkip(font) + TTF_FontHeight(font);
  return f;
}

}  // namespace

void Fonts::SetFamilies(std::vector<std::string> families) {
  FontState& s = F();
  if (families == s.families) return;
  CloseAll();
  // The future is valid only while nobody has taken its answer; an earlier search is waited for
  // before another begins.
  if (s.search.valid()) s.search.wait();
  s.families = std::move(families);
  s.searched = false;
  s.files.clear();
  // The search (fontconfig reads its configuration and its caches first: milliseconds) runs
  // beside whatever the start-up does next; the first text waits for what it found.
  if (!kHasThreads) return;
  try {
    // std::async copies the list, so the helper thread does not read s.families.
    s.search = std::async(std::launch::async, SearchFiles, s.families);
  } catch (const std::system_error&) {
    // No thread to spare: the first text searches for itself.
  }
}

const std::vector<std::string>& Fonts::Files() {
  FontState& s = F();
  if (!s.searched) {
    s.searched = true;
    // get() uses up the future. Two families can lead to the same file, which keeps its first,
    // better place.
    for (const std::string& file : s.search.valid() ? s.search.get() : SearchFiles(s.families))
      if (!file.empty() && std::find(s.files.begin(), s.files.end(), file) == s.files.end()) s.files.push_back(file);
    if (s.files.empty()) {
      std::string names;
      for (const std::string& family : s.families) names += family + ", ";
      Log::Error("No font found (looked for " + names + "any sans); text will not show");
    }
  }
  return s.files;
}

const std::string& Fonts::File() {
  static const std::string none;
  return Files().empty() ? none : Files().front();
}

TTF_Font* Fonts::Get(int pixel_size) { return Open(0, pixel_size); }

// The choice is remembered by text alone, so all the sizes Fit tries share the file found at the
// first one.
TTF_Font* Fonts::For(const std::string& text, int pixel_size) {
  FontState& s = F();
  auto it = s.face_for.find(text);
  if (it == s.face_for.end()) {
    size_t face = 0;
    std::vector<uint32_t> letters = Letters(text);
    for (size_t f = 0; f < Files().size(); ++f) {
      TTF_Font* font = Open(f, pixel_size);
      bool all = font != nullptr;
      // Spaces and control characters such as '\n' need no glyph and do not rule a font out.
      for (uint32_t cp : letters)
        if (all && cp > ' ' && !TTF_GlyphIsProvided32(font, cp)) all = false;
      if (all) {
        face = f;
        break;
      }
      if (f + 1 == Files().size()) Log::Info("No font shows every letter of \"" + text + "\"; some may be missing");
    }
    // Cleared before the insertion, so the new entry and the iterator to it survive.
    if (s.face_for.size() >= kMaxCached) s.face_for.clear();
    it = s.face_for.emplace(text, face).first;
  }
  return Open(it->second, pixel_size);
}

Fonts::Fitted Fonts::Fit(const std::string& text, int pixel_size, int width, int height, bool wrap) {
  pixel_size = std::max(pixel_size, kMinPixelSize);
  width = std::max(width, 1);
  std::string key = text + '\x1f' + std::to_string(pixel_size) + ',' + std::to_string(width) + ',' +
                    std::to_string(height) + (wrap ? ",w" : ",l");
  FontState& s = F();
  if (auto it = s.fits.find(key); it != s.fits.end()) return it->second;
  auto fits = [&](const Fitted& f) { return f.width <= width && (height <= 0 || f.height <= height); };
  Fitted best = Measure(text, pixel_size, width, wrap);
  // A zero width means no font or nothing visible, and shrinking would not help.
  if (!fits(best) && best.width > 0) {
    // The largest size that fits; a smaller size breaks the lines anew, so each one is measured.
    int lo = kMinPixelSize, hi = pixel_size - 1;
    // The smallest size is the answer if nothing fits. Otherwise the range is halved: from 20 with
    // 13 the largest that fits, it tries 11 (fits), 15 (no), 13 (fits) and 14 (no), and keeps 13.
    best = Measure(text, lo, width, wrap);
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      Fitted f = Measure(text, mid, width, wrap);
      if (fits(f)) {
        best = std::move(f);
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  if (s.fits.size() >= kMaxCached) s.fits.clear();
  s.fits.emplace(std::move(key), best);
  return best;
}

// For a text with its own line breaks the widest line decides; the result stops at kMinPixelSize
// even if that is still too wide.
int Fonts::SizeToFit(const std::string& text, int pixel_size, int width) {
  return Fit(text, pixel_size, width, 0, false).size;
}

SurfacePtr Fonts::Render(const std::string& text, int pixel_size, int wrap_px, int outline_px, int line_align) {
  TTF_Font* font = For(text, pixel_size);
  if (!font) return nullptr;
  // Outline and alignment belong to the cached font that Measure also uses, so both are put back
  // after drawing; a leftover outline would widen later measurements.
  TTF_SetFontOutline(font, outline_px);
  static constexpr int kLineAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
  TTF_SetFontWrappedAlign(font, kLineAlign[std::clamp(line_align, 0, 2)]);
  SDL_Color white{255, 255, 255, 255};
  // The plain call does not break at '\n', so such texts take the wrapped one, where a width of 0
  // breaks only at line breaks.
  bool lines = wrap_px > 0 || text.find('\n') != std::string::npos;
  SDL_Surface* s = lines ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, Uint32(std::max(wrap_px, 0)))
                         : TTF_RenderUTF8_Blended(font, text.c_str(), white);
  TTF_SetFontOutline(font, 0);
  TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT);
  return SurfacePtr(s);
}

// Pointers from Get and For dangle after this. The file list stays, so the next text simply opens
// its font again.
void Fonts::CloseAll() {
  FontState& s = F();
  for (auto& [key, font] : s.open)
    if (font) TTF_CloseFont(font);
  s.open.clear();
  s.face_for.clear();
  s.fits.clear();
}

}  // namespace zn

/*
 * Translates English texts through a compiled .mo catalogue held in one process-wide state, and
 * works out which language to ask for. Match and FromEnvironment only choose a tag from the
 * supported ones; loading is a separate step, Use, which reads the file, has MoReader decode it
 * and then fills in the catalogue, the plural forms and the plural rule. Lookups fall back to
 * English where nothing is found. The state has no lock, and a reference from a lookup may end
 * with the next Use or UseEnglish.
 */
#include "engine/services/translations.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/services/plural_rule.h"

namespace zn {
namespace {

// An empty catalogue means English. The generation grows with every Use, even a failed one, and
// every UseEnglish, so comparing it shows whether texts taken earlier may be outdated.
struct State {
  std::string language = "en";
  Catalogue catalogue;
  PluralForms plurals;
  PluralRule rule;
  uint64_t generation = 0;
};

State& S() {
  static State s;
  return s;
}

// A .mo file is a header of 32-bit words, two tables of (length, offset) pairs, one for the
// English texts and one for their translations, and the texts themselves, each followed by a NUL.
class MoReader {
 public:
  // Keeps only a view, so the bytes must outlive the reader; what Read returns is copied.
  explicit MoReader(std::string_view bytes) : b_(bytes) {}

  // The header (the translation of the empty text) and the texts with plural forms, with all
  // their forms, go where asked.
  std::optional<Catalogue> Read(std::string* why, std::string* header = nullptr, PluralForms* plurals = nullptr) {
    uint32_t magic = 0;
    if (!Word(0, &magic)) return Fail(why, "shorter than its header");
    // This is the magic number in the opposite byte order: from here on Word swaps each value it
    // reads.
    if (magic == 0xde120495u)
      swap_ = true;
    else if (magic != 0x950412deu)
      return Fail(why, "not a compiled catalogue (wrong magic number)");
    uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    if (!Word(4, &revision) || !Word(8, &count) || !Word(12, &originals) || !Word(16, &translations))
      return Fail(why, "shorter than its header");
    if ((revision >> 16) > 1) return Fail(why, "a catalogue revision this game cannot read");
    // Each text needs 8 bytes in both tables, 16 together, so a 160-byte file holds at most 10.
    // This bounds the loop before a false count can drive it.
    if (count > b_.size() / 16) return Fail(why, "more texts than the file can hold");
    Catalogue out;
    for (uint32_t i = 0; i < count; ++i) {
      std::string_view english, translation;
      if (!Text(originals, i, &english) || !Text(translations, i, &translation))
        return Fail(why, "text " + std::to_string(i) + " lies outside the file");
      if (english.empty()) {  // the header
        if (header) *header = std::string(translation);
        continue;
      }
      // Plural forms hold several texts split by NULs: the singular and plural English, then
      // every form of the translation. A plain lookup of the singular gets the first form.
      if (size_t cut = english.find('\0'); cut != std::string_view::npos) {
        if (plurals) {
          // "apple" NUL "apples" with "Apfel" NUL "Äpfel" files both German forms under "apple".
          // The English plural is not kept, as Plural gets it from its caller.
          std::vector<std::string>& forms = (*plurals)[std::string(english.substr(0, cut))];
          for (std::string_view rest = translation;;) {
            size_t end = rest.find('\0');
            forms.emplace_back(rest.substr(0, end));
            if (end == std::string_view::npos) break;
            rest = rest.substr(end + 1);
          }
        }
        english = english.substr(0, cut);
      }
      translation = translation.substr(0, translation.find('\0'));
      // An untranslated entry is left out, so Get returns the English and not an empty text.
      if (!translation.empty()) out.emplace(std::string(english), std::string(translation));
    }
    return out;
  }

 private:
  static std::optional<Catalogue> Fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return std::nullopt;
  }
  bool Word(uint64_t at, uint32_t* out) const {
    if (at + 4 > b_.size()) return false;
    uint32_t v;
    std::memcpy(&v, b_.data() + at, 4);
    if (swap_) v = (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
    *out = v;
    return true;
  }
  bool Text(uint32_t table, uint32_t i, std::string_view* out) const {
    uint32_t length = 0, offset = 0;
    // Added in 64 bits: a table at 0xFFFFFFF8 with i = 1 would wrap to 0 in 32 bits and read the
    // start of the file instead of failing.
    uint64_t at = uint64_t(table) + uint64_t(i) * 8;
    if (!Word(at, &length) || !Word(at + 4, &offset)) return false;
    // The text and the NUL after it lie inside the file.
    if (uint64_t(offset) + length >= b_.size() || b_[offset + length] != '\0') return false;
    *out = b_.substr(offset, length);
    return true;
  }

  std::string_view b_;
  bool swap_ = false;
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<Catalogue> Translations::Parse(std::string_view bytes, std::string* why) {
  return MoReader(bytes).Read(why);
}

// The old texts are cleared first, so each failure below leaves plain English, with the language
// still naming the one asked for.
bool Translations::Use(const std::string& language, const std::string& path) {
  State& s = S();
  s.language = language;
  s.catalogue.clear();
  s.plurals.clear();
  s.rule = PluralRule();
  ++s.generation;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("No catalogue for language '" + language + "' at '" + path + "'; texts stay in English");
    return false;
  }
  std::string bytes;
  // One byte above the limit is enough to tell a file that is too large from one that just fits,
  // without reading the rest.
  bytes.resize(kMaxCatalogueBytes + 1);
  in.read(bytes.data(), std::streamsize(bytes.size()));
  bytes.resize(size_t(in.gcount()));
  std::string why = "larger than " + std::to_string(kMaxCatalogueBytes) + " bytes";
  std::optional<Catalogue> catalogue;
  std::string header;
  PluralForms plurals;
  std::optional<PluralRule> rule;
  if (bytes.size() <= kMaxCatalogueBytes) catalogue = MoReader(bytes).Read(&why, &header, &plurals);
  if (!catalogue) {
    Log::Error("The catalogue '" + path + "' cannot be read (" + why + "); texts stay in English");
    return false;
  }
  if (std::string rule_why; !(rule = PluralRule::FromHeader(header, &rule_why)))
    Log::Error("The catalogue '" + path + "': " + rule_why + "; counts take English's plural forms");
  s.catalogue = std::move(*catalogue);
  s.plurals = std::move(plurals);
  s.rule = rule.value_or(PluralRule());
  Log::Info("Language: " + language + " (" + std::to_string(s.catalogue.size()) + " texts)");
  return true;
}

void Translations::UseEnglish() {
  State& s = S();
  s.language = "en";
  s.catalogue.clear();
  s.plurals.clear();
  s.rule = PluralRule();
  ++s.generation;
}

const std::string& Translations::Language() { return S().language; }
uint64_t Translations::Generation() { return S().generation; }

// Without a translation this returns a reference to the argument itself, so the result must not
// outlive a temporary passed in.
const std::string& Translations::Get(const std::string& english) {
  const Catalogue& c = S().catalogue;
  if (c.empty()) return english;
  auto it = c.find(english);
  return it == c.end() ? english : it->second;
}

// The rule turns n into an index into the stored forms. With two forms, an index of 2 falls
// through to the English pair, as does an empty form.
const std::string& Translations::Plural(const std::string& singular, const std::string& plural, uint64_t n) {
  const State& s = S();
  if (auto it = s.plurals.find(singular); it != s.plurals.end()) {
    const std::vector<std::string>& forms = it->second;
    unsigned form = s.rule.Form(n);
    if (form < forms.size() && !forms[form].empty()) return forms[form];
  }
  return n == 1 ? singular : plural;
}

bool Translations::Has(const std::string& english) { return S().catalogue.count(english) > 0; }

std::string TrFormat(const std::string& pattern, const std::vector<std::string>& args) {
  const std::string& p = Tr(pattern);
  std::string out;
  out.reserve(p.size() + 16);
  for (size_t i = 0; i < p.size(); ++i) {
    // {N} with a single digit; anything else is copied as it is.
    if (p[i] == '{' && i + 2 < p.size() && std::isdigit(static_cast<unsigned char>(p[i + 1])) && p[i + 2] == '}') {
      size_t n = size_t(p[i + 1] - '0');
      // An index without an argument leaves nothing behind: with two arguments "{2}" vanishes.
      // Inserted arguments are not scanned again, so one containing "{0}" stays as it is.
      if (n < args.size()) out += args[n];
      i += 2;
    } else {
      out += p[i];
    }
  }
  return out;
}

// Tries the language with its territory, then the plain language, then the first regional variant
// listed. "de_AT.UTF-8" with "de" and "en" supported loses its codeset, finds no "de-AT" and gives
// "de". The result is spelled as in the supported list.
std::string Translations::Match(std::string_view locale, const std::vector<std::string>& supported) {
  // language[_territory][.codeset][@modifier]
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty()) return {};
  auto has = [&](const std::string& tag) {
    for (const std::string& s : supported)
      if (Lower(s) == Lower(tag)) return s;
    return std::string();
  };
  if (locale == "C" || locale == "POSIX") return has("en");
  size_t cut = locale.find_first_of("_-");
  std::string lang = Lower(locale.substr(0, cut));
  if (cut != std::string_view::npos)
    if (std::string exact = has(lang + "-" + std::string(locale.substr(cut + 1))); !exact.empty()) return exact;
  if (std::string plain = has(lang); !plain.empty()) return plain;
  // The hyphen keeps "fi" from matching "fil-PH"; "pt_PT" does take "pt-BR" when nothing closer is
  // listed.
  for (const std::string& s : supported)
    if (Lower(s).rfind(lang + "-", 0) == 0) return s;
  return {};
}

std::string Translations::FromEnvironment(const std::vector<std::string>& supported) {
  auto env = [](const char* name) -> std::string_view {
    const char* v = std::getenv(name);
    return v ? v : "";
  };
  std::string_view list = env("LANGUAGE");
  while (!list.empty()) {
    // Each entry gets its try: "fr:de" without French supported gives "de".
    size_t colon = list.find(':');
    if (std::string m = Match(list.substr(0, colon), supported); !m.empty()) return m;
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  // Here the first variable that is not empty decides alone: with LC_ALL=ja unsupported, LANG=de
  // is not consulted and the result is empty.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (std::string_view v = env(name); !v.empty()) return Match(v, supported);
  return {};
}

}  // namespace zn

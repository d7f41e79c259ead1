/*
 * Carries a creature between GameInfo's shared state, the Creature struct and JSON text. FromGame
 * copies the live selection out and ToGame writes it back, leaving out parts that are locked or
 * unknown at that moment. FromJson repairs bad text if it must, refuses a creature whose parts or
 * face placement are unusable, and replaces lesser damage with defaults, noting most of it. Locks
 * are not looked at while reading, so a stored part that is locked stays in the creature and is
 * judged afresh at each ToGame.
 */
#include "game/gallery/Creature.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <nlohmann/json.hpp>

#include "game/common/PartColours.h"
#include "game/config.h"
#include "game/state/GameInfo.h"

namespace game {

namespace {

using nlohmann::json;

// The order is that of Creature::face and of InGame's cases; the words are also the JSON keys, so
// changing one makes stored creatures fail with a missing face part.
constexpr const char* kFaceNames[3] = {"eyes", "mouth", "ears"};
constexpr int kBackgrounds = 26;
constexpr int kDances = 5;
constexpr int kStartingDance = 3;
// Generous bounds around what the builder can make: a face part stays near its character.
constexpr float kMaxPlace = 20;
constexpr float kMinScale = 0.2f, kMaxScale = 3;
constexpr float kMaxTurn = 45;
constexpr size_t kMaxNameBytes = 64;

json Place(zn::Vec3 v) { return json::array({v.x, v.y, v.z}); }

// Gathers notes on changed values, parted by "; ". A null `fixes` drops the notes, but values are
// clamped all the same.
struct Reader {
  std::string* fixes;
  void Fix(const std::string& what) {
    if (!fixes) return;
    if (!fixes->empty()) *fixes += "; ";
    *fixes += what;
  }
  // In double: a stored number beyond a float's range must not be narrowed before it is clamped.
  float Clamped(double v, float lo, float hi, const std::string& what) {
    // A stored size of 5 comes back as 3 with a note; one already between 0.2 and 3 passes
    // without.
    double c = std::clamp(v, double(lo), double(hi));
    if (c != v) Fix(what + " brought into range");
    return float(c);
  }
};

bool IsNumber(const json& j) { return j.is_number() && std::isfinite(j.get<double>()); }
bool IsInt32(const json& j) {
  if (!j.is_number_integer()) return false;
  // The parser holds non-negative integers as unsigned. Read as int64_t, 18446744073709551615
  // would turn into -1 and pass the range check below, so these are compared unsigned first.
  if (j.is_number_unsigned()) return j.get<uint64_t>() <= uint64_t(INT32_MAX);
  int64_t v = j.get<int64_t>();
  return v >= INT32_MIN && v <= INT32_MAX;
}

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 character at text[at], or 0 (overlong forms, surrogates
// and code points past U+10FFFF are not well formed).
size_t Utf8Length(std::string_view text, size_t at) {
  // Past the end this gives 0, which lies in no continuation range, so a character cut short by
  // the end of the text counts as malformed.
  auto byte = [&](size_t i) { return at + i < text.size() ? static_cast<unsigned char>(text[at + i]) : 0u; };
  unsigned c = byte(0);
  auto cont = [&](size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) { return byte(i) >= lo && byte(i) <= hi; };
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
  // The narrowed second bytes here and below shut out what the plain pattern would let through:
  // after E0 and F0 the overlong forms, after ED the surrogates, after F4 what lies past U+10FFFF.
  if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
  if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
  if (c >= 0xE1 && c <= 0xEF) return cont(1) && cont(2) ? 3 : 0;
  if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
  if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
  if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
  return 0;
}

// The length is tested first, so a caller may ask at a position past the end and simply gets -1.
int HexEscape(std::string_view text, size_t at) {  // the value of "\uXXXX" at `at`, or -1
  if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return -1;
  int v = 0;
  for (size_t i = at + 2; i < at + 6; ++i) {
    char h = text[i];
    int d = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// The file's text with every byte that is not well-formed UTF-8, and every escaped half of a
// surrogate pair without its other half, replaced by U+FFFD: what a strict reader refuses,
// so that one bad name does not lose the whole creature.
std::string WithBadTextReplaced(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    if (text[at] == '\\') {
      int v = HexEscape(text, at);
      if (v >= 0xD800 && v <= 0xDBFF) {
        int low = HexEscape(text, at + 6);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          out.append(text.substr(at, 12));
          at += 12;
        } else {
          out += "\\uFFFD";
          at += 6;
        }
        continue;
      }
      if (v >= 0xDC00 && v <= 0xDFFF) {
        out += "\\uFFFD";
        at += 6;
        continue;
      }
      out.append(text.substr(at, std::min<size_t>(2, text.size() - at)));  // any other escape whole
      at += 2;
      continue;
    }
    size_t n = Utf8Length(text, at);
    if (n == 0) {
      out += kReplacement;
      // Only one byte is given up, so a good character behind a bad byte survives: C3 28 becomes
      // U+FFFD and "(".
      ++at;
    } else {
      out.append(text.substr(at, n));
      at += n;
    }
  }
  return out;
}

// A name a person can read: not empty, not too long, no control characters.
bool ReadableName(const std::string& s) {
  if (s.empty() || s.size() > kMaxNameBytes) return false;
  // The cast matters where char is signed: the bytes of accented letters would be negative there
  // and count as control characters.
  return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// GameInfo's fields of face part i (eyes, mouth, ears), where the builder leaves them.
struct FaceInGame {
  zn::Vec3& place;
  float& scale;
  bool& mirror;
  float& turn;
};
// The references lead into GameInfo itself, so FromGame reads and ToGame writes through the same
// table.
FaceInGame InGame(int i) {
  switch (i) {
    case 0: return {GameInfo::vectorGoz, GameInfo::oranGoz, GameInfo::flipGoz, GameInfo::turnGoz};
    case 1: return {GameInfo::vectorAgiz, GameInfo::oranAgiz, GameInfo::flipAgiz, GameInfo::turnAgiz};
    default: return {GameInfo::vectorKulak, GameInfo::oranKulak, GameInfo::flipKulak, GameInfo::turnKulak};
  }
}

bool Locked(int part_type, int character) {
  // The lock lists count from 1 and hold text: character 0 of part type 2 is locked when "1"
  // stands in "Reklam3" or "Coin3". A list that is not found locks nothing.
  const std::string number = std::to_string(character + 1);
  const std::string type = std::to_string(part_type + 1);
  for (const std::string& list : {"Reklam" + type, "Coin" + type})
    if (const GameInfo::TextList* l = GameInfo::LockList(list))
      if (std::find(l->begin(), l->end(), number) != l->end()) return true;
  return false;
}

}  // namespace

// Leaves id, name and order at their defaults; CreatureGallery::Add fills them in for a new
// creature.
Creature Creature::FromGame(int dance) {
  Creature c;
  c.parts = GameInfo::Selected_Body_Parts;
  c.colours = GameInfo::Selected_Colours;
  for (int i = 0; i < 3; ++i) {
    FaceInGame g = InGame(i);
    c.face[size_t(i)] = {g.place, g.scale, g.mirror, g.turn};
  }
  c.background = GameInfo::DanceBackgroundIndex;
  c.dance = dance;
  c.savedAt = int64_t(std::time(nullptr));
  return c;
}

int Creature::UnusableParts() const {
  int mask = 0;
  for (int t = 0; t < 5; ++t) {
    int c = parts[size_t(t)];
    if (c == -1) continue;
    // The range is tested before the locks. With types 1 and 3 unusable the mask is 2 + 8 = 10; an
    // empty slot (-1) sets no bit.
    if (c < 0 || c >= config::kCharacterCount || Locked(t, c)) mask |= 1 << t;
  }
  return mask;
}

void Creature::ToGame() const {
  const int unusable = UnusableParts();
  for (int t = 0; t < 5; ++t) {
    // The index and the Selected_List flag are set from the same test, so they agree: a part left
    // out is -1 and false. The creature itself is not changed.
    bool use = parts[size_t(t)] != -1 && !(unusable & (1 << t));
    GameInfo::Selected_Body_Parts[size_t(t)] = use ? parts[size_t(t)] : -1;
    GameInfo::Selected_List[size_t(t)] = use;
    GameInfo::Selected_Colours[size_t(t)] = PartColours::Valid(colours[size_t(t)]) ? colours[size_t(t)] : 0;
  }
  GameInfo::Selection_Body_Part = 4;  // as the builder leaves it at its done button
  for (int i = 0; i < 3; ++i) {
    FaceInGame g = InGame(i);
    const FacePart& f = face[size_t(i)];
    g.place = f.place;
    g.scale = f.scale;
    g.mirror = f.mirror;
    g.turn = f.turn;
  }
  GameInfo::DanceBackgroundIndex = background;
}

std::string Creature::ToJson() const {
  json j;
  j["format"] = kFormat;
  j["kind"] = kKind;
  j["name"] = name;
  j["order"] = order;
  j["saved"] = savedAt;
  j["parts"] = parts;
  j["colours"] = colours;
  for (int i = 0; i < 3; ++i) {
    const FacePart& f = face[size_t(i)];
    j[kFaceNames[i]] = {{"place", Place(f.place)}, {"scale", f.scale}, {"mirror", f.mirror}, {"turn", f.turn}};
  }
  j["background"] = background;
  j["dance"] = dance;
  // Without the replace handler dump would throw on a string that is not valid UTF-8, such as a
  // damaged name.
  return j.dump(1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::optional<Creature> Creature::FromJson(std::string_view text, std::string* why, std::string* fixes,
                                          bool* foreign) {
  auto fail = [&](const char* reason) -> std::optional<Creature> {
    if (why) *why = reason;
    return std::nullopt;
  };
  // Becomes true only for a JSON object whose kind is missing or different. Text that does not
  // parse leaves it false, so the gallery logs such a file as damaged.
  if (foreign) *foreign = false;
  json j = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  bool text_replaced = false;
  if (j.is_discarded()) {
    std::string repaired = WithBadTextReplaced(text);
    // If the repair changed nothing, the syntax itself is broken and a second parse would fail the
    // same way.
    if (repaired != text) {
      j = json::parse(repaired, nullptr, /*allow_exceptions=*/false);
      text_replaced = !j.is_discarded();
    }
  }
  if (j.is_discarded() || !j.is_object()) return fail("not JSON");
  if (!j.contains("kind") || j["kind"] != kKind) {
    if (foreign) *foreign = true;
    return fail("not a creature of this game");
  }
  if (!j.contains("format") || !j["format"].is_number_integer() || j["format"].get<int64_t>() != kFormat)
    return fail("a creature format this game does not know");
  Reader r{fixes};
  if (fixes) fixes->clear();
  Creature c;

  // A missing key gives null, which fails the array test. The const reference keeps the returned
  // temporary alive, here and in the reads below.
  const json& parts = j.value("parts", json());
  if (!parts.is_array() || parts.size() != 5 || !std::all_of(parts.begin(), parts.end(), IsInt32))
    return fail("no parts");
  // Any 32-bit index is accepted; UnusableParts later sorts out those this game does not have.
  for (size_t t = 0; t < 5; ++t) c.parts[t] = parts[t].get<int>();

  for (int i = 0; i < 3; ++i) {
    const json& f = j.value(kFaceNames[i], json());
    if (!f.is_object()) return fail("a face part is missing");
    const json& place = f.value("place", json());
    const json& scale = f.value("scale", json());
    const json& mirror = f.value("mirror", json());
    if (!place.is_array() || place.size() != 3 || !std::all_of(place.begin(), place.end(), IsNumber) ||
        !IsNumber(scale) || !mirror.is_boolean())
      return fail("a face part is damaged");
    FacePart& out = c.face[size_t(i)];
    const std::string what = kFaceNames[i];
    out.place = {r.Clamped(place[0].get<double>(), -kMaxPlace, kMaxPlace, what + " place"),
                 r.Clamped(place[1].get<double>(), -kMaxPlace, kMaxPlace, what + " place"),
                 r.Clamped(place[2].get<double>(), -kMaxPlace, kMaxPlace, what + " place")};
    out.scale = r.Clamped(scale.get<double>(), kMinScale, kMaxScale, what + " size");
    out.mirror = mirror.get<bool>();
    // Turn is the one face value that may be absent: it then reads as 0 without a note, while a
    // wrong type also leaves 0 but is noted.
    const json& turn = f.value("turn", json(0));
    if (IsNumber(turn))
      out.turn = r.Clamped(turn.get<double>(), -kMaxTurn, kMaxTurn, what + " turn");
    else
      r.Fix(what + " turn dropped");
  }

  // The rest may be missing or odd without losing the creature.
  if (const json& name = j.value("name", json()); name.is_string() && ReadableName(name.get<std::string>()) &&
                                                  !(text_replaced && name.get<std::string>().find(kReplacement) != std::string::npos))
    c.name = name.get<std::string>();
  else
    r.Fix(text_replaced ? "a name that was not valid text dropped" : "unreadable name dropped");
  // Noted even when the name survived, since the damage may lie elsewhere in the file.
  if (text_replaced) r.Fix("bytes that were not valid text replaced");
  // A refused order stays 0, which sorts the creature among the oldest. An unsigned value past the
  // int64_t range reads as negative and is refused too.
  if (const json& order = j.value("order", json());
      order.is_number_integer() && order.get<int64_t>() >= 0 && order.get<int64_t>() <= Creature::kMaxOrder)
    c.order = order.get<int64_t>();
  else
    r.Fix("no place in the gallery");
  if (const json& saved = j.value("saved", json()); saved.is_number_integer()) c.savedAt = saved.get<int64_t>();
  if (const json& colours = j.value("colours", json()); colours.is_array() && colours.size() == 5) {
    // Each colour stands alone: a bad one stays 0, as drawn, and the other four are kept.
    for (size_t t = 0; t < 5; ++t) {
      if (IsInt32(colours[t]) && PartColours::Valid(colours[t].get<int>()))
        c.colours[t] = colours[t].get<int>();
      else
        r.Fix("a colour dropped");
    }
  } else if (j.contains("colours")) {
    // Reached only when the key is there but is not a list of five; without the key the colours
    // stay 0 and nothing is noted.
    r.Fix("colours dropped");
  }
  if (const json& bg = j.value("background", json()); IsInt32(bg) && bg.get<int>() >= 0 && bg.get<int>() < kBackgrounds)
    c.background = bg.get<int>();
  else
    r.Fix("background dropped");
  if (const json& dance = j.value("dance", json()); IsInt32(dance) && dance.get<int>() >= 0 && dance.get<int>() < kDances)
    c.dance = dance.get<int>();
  else {
    c.dance = kStartingDance;
    r.Fix("dance dropped");
  }
  return c;
}

}  // namespace game

#include "engine/services/translations.h"
#include "engine/share/share_sheet.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>

#include "engine/core/covers.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/overlay.h"
#include "engine/services/application.h"
#include "engine/services/safe_file.h"
#include "engine/services/screen.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// The desktop sheet: a card at the bottom of the screen over a dimmed game.
class ShareSheetOverlay : public Overlay {
 public:
  bool Visible() const override;
  // The "Saved!" note after the sheet has closed lets every press through.
  bool Contains(Vec2) const override;
  void Draw(Painter& painter) override;
  void HandlePointer(const OverlayPointer& event) override;

 private:
  // The values from kSave on double as indexes into the buttons, labels and colours, so their
  // order must match those arrays.
  enum Action { kNone = -1, kSave, kCopy, kCancel };
  // `s` is pixels per reference unit; the rectangles are already in pixels.
  struct Layout {
    float s;
    Rect card, title, picture, text, buttons[3];
  };
  static Layout LayoutFor(int w, int h);
  static Action ActionAt(const Layout& l, Vec2 p);
  static void DrawSavedNote(Painter& painter, float age);
  // The button that took the press, held until the release.
  Action pressed_ = kNone;
};

// `requests` grows until a reset, and its last entry is the one an open sheet shows.
struct SheetState {
  std::vector<ShareRequest> requests;
  bool open = false;
  bool fail_next = false;
  std::string pictures_folder;
  std::string clipboard;
  std::shared_ptr<Sprite> preview;
  // The file `preview` was loaded from, and the one that saving copies.
  std::string preview_file;
  ShareSheetOverlay overlay;
  // Belongs to the open sheet; 0 while it is closed.
  Covers::Id cover = 0;
  std::function<bool(const std::string&)> picture_delivery;
  double saved_at = -1;  // unscaled seconds when a picture was last saved; below 0: none shown
};


// Built on first use, so it does not depend on the order in which other statics are initialised.
SheetState& S() {
  static SheetState s;
  return s;
}

// How long the "Saved!" note stays up after a picture is saved.
constexpr double kSavedNoteSeconds = 1.6;

// Seconds since the note went up, or below 0 when it is not showing.
float SavedNoteAge() {
  if (S().saved_at < 0) return -1;
  double age = Time::unscaledTime - S().saved_at;
  // An age below 0, with the clock behind the save time, also counts as not showing.
  return age >= 0 && age < kSavedNoteSeconds ? float(age) : -1.f;
}

// Points into `requests`, so it is good only until the next Open or reset.
const ShareRequest* Current() { return S().open && !S().requests.empty() ? &S().requests.back() : nullptr; }

// Keeps letters and digits only, so no separator or dot from a subject reaches a file name: "My
// dance #2" gives "Mydance2". The cast matters because isalnum is undefined for negative chars.
std::string SafePrefix(const std::string& subject) {
  std::string out;
  for (char c : subject)
    if (std::isalnum(static_cast<unsigned char>(c))) out += c;
  return out.empty() ? "Shared" : out.substr(0, 32);
}

// Takes the first file that is a PNG by extension, exists and decodes. Both fields are cleared
// first, so nothing of an earlier request lingers.
void LoadPreview(const ShareRequest& r) {
  S().preview.reset();
  S().preview_file.clear();
  for (const auto& f : r.files) {
    std::error_code ec;
    // Only a still picture has a preview: a shared film (a GIF) shows the sheet without one.
    std::string ext = fs::path(f).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext != ".png" || !fs::is_regular_file(f, ec)) continue;
    if (auto tex = Texture::FromFileNow(f, "share-preview")) {
      S().preview = Sprite::Whole(tex);
      S().preview_file = f;
      return;
    }
  }
}

void CloseSheet(bool give_focus_back) {
  if (!S().open) return;
  // Cleared before anything else, so a nested call returns at the guard and the focus is given
  // back once.
  S().open = false;
  Covers::Remove(S().cover);
  S().cover = 0;
  S().preview.reset();
  if (give_focus_back) Application::NotifyFocus(true);
}

// ---------------------------------------------------------------- overlay

bool ShareSheetOverlay::Visible() const { return S().open || SavedNoteAge() >= 0; }
bool ShareSheetOverlay::Contains(Vec2) const { return S().open; }

// A green note across the top, under the bar of controls and over the sky, clear of the
// picture's middle where the character is: it pops in, stays, and fades.
void ShareSheetOverlay::DrawSavedNote(Painter& painter, float age) {
  const Vec2 reference = Screen::referenceSize();
  float s = std::min(float(painter.width()) / reference.x, float(painter.height()) / reference.y);
  float fade = std::clamp(float(kSavedNoteSeconds - age) / 0.35f, 0.f, 1.f);
  float pop = age < 0.15f ? 0.7f + 0.3f * age / 0.15f : 1.f;
  float w = 560 * s * pop, h = 190 * s * pop;
  constexpr float kNoteCentreY = 300;  // reference units from the top: under a 170-unit bar
  Rect note{(painter.width() - w) / 2, kNoteCentreY * s - h / 2, w, h};
  painter.FillRoundedRect({note.x + 6 * s, note.y + 10 * s, note.width, note.height}, h / 2, {0, 0, 0, 0.25f * fade});
  painter.FillRoundedRect(note, h / 2, {0.17f, 0.58f, 0.16f, fade});
  painter.DrawText(Tr(N_("Saved!")), {note.x, note.y, note.width, note.height * 0.62f}, 80 * s * pop, {1, 1, 1, fade});
  painter.DrawText("in your Pictures", {note.x, note.y + note.height * 0.56f, note.width, note.height * 0.34f},
                   36 * s * pop, {1, 1, 1, 0.9f * fade});
}

ShareSheetOverlay::Layout ShareSheetOverlay::LayoutFor(int w, int h) {
  Layout l;
  // Laid out in the interface's reference units, scaled as the canvas is, at the foot of the
  // safe area (the whole picture when it is not the screen's size).
  Rect area{0, 0, float(w), float(h)};
  if (w == Screen::width() && h == Screen::height()) area = Screen::safeAreaTopLeft();
  Vec2 ref = Screen::referenceSize();
  l.s = std::min(area.width / ref.x, area.height / ref.y);
  float s = l.s;
  float card_w = std::min(area.width, ref.x * s);
  float card_h = 1060 * s;
  l.card = {area.x + (area.width - card_w) / 2, area.yMax() - card_h, card_w, card_h};
  float x = l.card.x + 60 * s, inner = card_w - 120 * s;
  l.title = {x, l.card.y + 30 * s, inner, 90 * s};
  l.picture = {x + inner / 2 - 180 * s, l.card.y + 130 * s, 360 * s, 420 * s};
  l.text = {x, l.card.y + 570 * s, inner, 150 * s};
  float bw = (inner - 40 * s) / 3;
  for (int i = 0; i < 3; ++i) l.buttons[i] = {x + i * (bw + 20 * s), l.card.y + 770 * s, bw, 170 * s};
  return l;
}

// Edges count as inside; the gaps between buttons give kNone.
ShareSheetOverlay::Action ShareSheetOverlay::ActionAt(const Layout& l, Vec2 p) {
  for (int i = 0; i < 3; ++i) {
    const Rect& r = l.buttons[i];
    if (p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height) return Action(i);
  }
  return kNone;
}

void ShareSheetOverlay::Draw(Painter& painter) {
  if (float age = SavedNoteAge(); age >= 0) DrawSavedNote(painter, age);
  const ShareRequest* r = Current();
  if (!r) return;
  Layout l = LayoutFor(painter.width(), painter.height());
  float s = l.s;
  painter.FillRect({0, 0, float(painter.width()), float(painter.height())}, {0, 0, 0, 0.55f});
  painter.FillRoundedRect(l.card, 48 * s, {1, 0.98f, 0.94f, 1});
  painter.DrawText(r->subject.empty() ? Tr(N_("Share")) : TrFormat(N_("Share {0}"), {r->subject}), l.title, 58 * s, {0.25f, 0.2f, 0.35f, 1});
  if (S().preview) {
    Vec2 size = S().preview->WorldSize();
    float k = std::min(l.picture.width / std::max(size.x, 0.01f), l.picture.height / std::max(size.y, 0.01f));
    Rect pic{l.picture.x + (l.picture.width - size.x * k) / 2, l.picture.y + (l.picture.height - size.y * k) / 2,
             size.x * k, size.y * k};
    painter.FillRoundedRect({pic.x - 8 * s, pic.y - 8 * s, pic.width + 16 * s, pic.height + 16 * s}, 16 * s,
                            {0.85f, 0.82f, 0.9f, 1});
    painter.DrawSprite(*S().preview, pic);
  }
  std::string text = r->text.size() > 120 ? r->text.substr(0, 117) + "..." : r->text;
  painter.DrawText(text, l.text, 34 * s, {0.35f, 0.32f, 0.42f, 1});
  static const std::string kLabels[3] = {N_("Save picture"), N_("Copy text"), N_("Cancel")};
  // Deep enough for white letters at 3:1 or more (WCAG's large text).
  static const Color kColors[3] = {{0.17f, 0.58f, 0.16f, 1}, {0.04f, 0.52f, 0.91f, 1}, {0.85f, 0.2f, 0.2f, 1}};
  for (int i = 0; i < 3; ++i) {
    Color c = kColors[i];
    if (pressed_ == i) c = {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1};
    painter.FillRoundedRect(l.buttons[i], 40 * s, c);
    painter.DrawText(Tr(kLabels[i]), l.buttons[i], 44 * s, Color::White());
  }
}

// A button acts only when press and release both land on it, so sliding off cancels. Presses on
// the card or the dimmed game do nothing.
void ShareSheetOverlay::HandlePointer(const OverlayPointer& event) {
  // The overlay is full-screen: the painter's size is the screen's.
  Layout l = LayoutFor(Screen::width(), Screen::height());
  Action at = ActionAt(l, event.position);
  if (event.kind == OverlayPointer::Down) {
    pressed_ = at;
    return;
  }
  if (event.kind != OverlayPointer::Up) return;
  Action was = pressed_;
  pressed_ = kNone;
  if (was == kNone || was != at) return;
  // Saving and copying need the open sheet's request, so Close comes last. It follows even when
  // saving fails.
  if (was == kSave) ShareSheet::SavePictureToPictures();
  if (was == kCopy) ShareSheet::CopyTextToClipboard();
  ShareSheet::Close();
}

}  // namespace

// ---------------------------------------------------------------- requests

NativeShare& NativeShare::SetText(std::string text) {
  request_.text = std::move(text);
  return *this;
}
NativeShare& NativeShare::SetSubject(std::string subject) {
  request_.subject = std::move(subject);
  return *this;
}
// The type is accepted but not stored.
NativeShare& NativeShare::AddFile(std::string path, std::string /*mime*/) {
  request_.files.push_back(std::move(path));
  return *this;
}
// Passes a copy, so the builder keeps its request and can share it again.
void NativeShare::Share() { ShareSheet::Open(request_); }

// Hands out a pointer into the static state, which lives until the program ends.
void ShareSheet::Install() { Overlays::Add(&S().overlay); }

void ShareSheet::Open(ShareRequest request) {
  request.opened = !S().fail_next;
  // One failure per FailNextOpen.
  S().fail_next = false;
  Log::Info("Share sheet: " + std::string(request.opened ? "opened" : "failed to open") + " (" +
            std::to_string(request.files.size()) + " file(s))");
  S().requests.push_back(std::move(request));
  if (!S().requests.back().opened) return;
  LoadPreview(S().requests.back());
  // Focus loss and cover happen only on the step from closed to open, matching the single undo in
  // CloseSheet. Replacing an open sheet skips both.
  if (!S().open) {
    Application::NotifyFocus(false);
    // The back key dismisses the sheet, as on phones: the game gets its focus back.
    S().cover =
        Covers::Push("share sheet", {.back = CoverBack::Close, .close = [] { ShareSheet::Close(); }, .system = true});
  }
  S().open = true;
}

bool ShareSheet::IsOpen() { return S().open; }

bool ShareSheet::Close() {
  if (!S().open) return false;
  CloseSheet(true);
  return true;
}

// Uses local time. The stamp is 15 characters for a four-digit year, well within the buffer.
std::string DatedPictureName(const std::string& prefix, long long unix_seconds, const std::string& extension) {
  std::time_t t = static_cast<std::time_t>(unix_seconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return prefix + "-" + buf + extension;
}

std::string ShareSheet::NewPicturePath(const std::string& prefix, const std::string& extension) {
  std::error_code ec;
  fs::path folder = PicturesFolder();
  fs::create_directories(folder, ec);
  // This check decides, not the error from creating the folder.
  if (!fs::is_directory(folder, ec)) {
    Log::Error("No Pictures folder at " + folder.string());
    return {};
  }
  std::string name = DatedPictureName(SafePrefix(prefix), static_cast<long long>(std::time(nullptr)), extension);
  std::string stem = name.substr(0, name.size() - extension.size());
  // The plain name is tried first, then "-2", "-3" and so on. Links are not followed, so a
  // dangling link also counts as taken.
  fs::path target = folder / name;
  // Never over a picture the player already has.
  for (int i = 2; fs::exists(fs::symlink_status(target, ec)); ++i) {
    // "-99" is the last name tried.
    if (i >= 100) {
      Log::Error("No free picture name in " + folder.string());
      return {};
    }
    target = folder / (stem + "-" + std::to_string(i) + extension);
  }
  return target.string();
}

bool ShareSheet::SavePictureToPictures(std::string* saved_to) {
  const ShareRequest* r = Current();
  if (!r || S().preview_file.empty()) {
    Log::Error("Share sheet: no picture to save");
    return false;
  }
  // The copy keeps the picture's own kind (a screenshot, an animated dance).
  std::string extension = fs::path(S().preview_file).extension().string();
  std::string target = NewPicturePath(r->subject, extension.empty() ? ".png" : extension);
  if (target.empty()) return false;
  // Written as a film is: whole under its name, or not at all (a full disk leaves no cut picture).
  FileRead picture = ReadRegularFile(S().preview_file, kMaxPictureBytes);
  std::string why;
  if (!picture.ok()) why = "cannot read '" + S().preview_file + "': " + picture.Reason();
  if (!picture.ok() || !WriteFileAtomically(target, picture.bytes, &why, {.durable = true, .mode = 0644})) {
    Log::Error("Share sheet: could not save the picture to " + target + ": " + why);
    return false;
  }
  if (S().picture_delivery && !S().picture_delivery(target)) {
    Log::Error("Share sheet: the picture " + target + " could not be handed to the player");
    return false;
  }
  Log::Info("Share sheet: picture saved to " + target);
  S().saved_at = Time::unscaledTime;
  if (saved_to) *saved_to = target;
  return true;
}

void ShareSheet::CopyTextToClipboard() {
  const ShareRequest* r = Current();
  if (!r) return;
  S().clipboard = r->text;
  Application::SetClipboardText(r->text);
  Log::Info("Share sheet: text copied");
}

void ShareSheet::SetPictureDelivery(std::function<bool(const std::string& file)> deliver) {
  S().picture_delivery = std::move(deliver);
}

bool ShareSheet::SavedNoteShowing() { return SavedNoteAge() >= 0; }

const std::vector<ShareRequest>& ShareSheet::Requests() { return S().requests; }
void ShareSheet::FailNextOpen() { S().fail_next = true; }
void ShareSheet::SetPicturesFolder(std::string folder) { S().pictures_folder = std::move(folder); }

std::string ShareSheet::PicturesFolderFromEnvironment() {
  // As the XDG rule says: a value that is not an absolute path is ignored.
  const char* x = std::getenv("XDG_PICTURES_DIR");
  return x && x[0] == '/' ? std::string(x) : std::string();
}

std::string ShareSheet::PicturesFolder() {
  if (!S().pictures_folder.empty()) return S().pictures_folder;
  if (std::string x = PicturesFolderFromEnvironment(); !x.empty()) return x;
  std::string home = HomeFolder();
  return (home.empty() ? std::string(".") : home) + "/Pictures";
}

const std::string& ShareSheet::ClipboardText() { return S().clipboard; }

// Closes before clearing the requests and gives no focus back. The chosen folder and the delivery
// function are kept.
void ShareSheet::ResetForNewProcess() {
  CloseSheet(false);
  S().requests.clear();
  S().fail_next = false;
  S().clipboard.clear();
  S().saved_at = -1;
}

}  // namespace zn

#pragma once
// The system share sheet stand-in. A request carries a text, files and a subject; opening the
// sheet takes the focus from the game and closing it gives the focus back, as on phones. On the
// desktop the sheet is an in-game overlay offering to save the picture into the Pictures folder,
// to copy the text, or to cancel. Every request is recorded, opened or not.
#include <functional>
#include <string>
#include <vector>

namespace zn {

struct ShareRequest {
  std::string text;
  std::string subject;
  std::vector<std::string> files;
  bool opened = false;  // false when the sheet failed to open
};

// Builds one request: NativeShare().SetText(t).AddFile(p).SetSubject(s).Share().
class NativeShare {
 public:
  NativeShare& SetText(std::string text);
  NativeShare& SetSubject(std::string subject);
  // The type is left to the receiving app when empty.
  NativeShare& AddFile(std::string path, std::string mime = {});
  void Share();

 private:
  ShareRequest request_;
};

class ShareSheet {
 public:
  // Puts the sheet's overlay on the screen (above the ads'). Boot does this once.
  static void Install();
  // Records the request and opens the sheet (unless told to fail). A sheet already open is
  // replaced by the new one without giving the focus back in between.
  static void Open(ShareRequest request);
  static bool IsOpen();
  // The open sheet closes as if cancelled; the game regains the focus. False when none is open.
  static bool Close();
  // What the sheet's actions do (the desktop buttons call these, then close).
  static bool SavePictureToPictures(std::string* saved_to = nullptr);
  // A saved picture puts up a "Saved!" note for a moment, over the game once the sheet has closed;
  // presses go through it.
  static bool SavedNoteShowing();
  static void CopyTextToClipboard();
  // A platform whose Pictures folder the player cannot reach (a browser keeps its files in
  // memory) hands each picture saved there on to the player (a download); false when it could
  // not.
  static void SetPictureDelivery(std::function<bool(const std::string& file)> deliver);

  static const std::vector<ShareRequest>& Requests();
  // The next Open records the request but shows nothing (a phone with no app to share with).
  static void FailNextOpen();
  // Where pictures are saved: $XDG_PICTURES_DIR, else ~/Pictures (tests point it elsewhere).
  static void SetPicturesFolder(std::string folder);
  static std::string PicturesFolder();
  // $XDG_PICTURES_DIR when it is an absolute path, else empty.
  static std::string PicturesFolderFromEnvironment();
  static constexpr size_t kMaxPictureBytes = 64u << 20;
  // A dated path in the Pictures folder that no picture has yet ("Zandrimo-20240131-142502.gif",
  // then "…-2.gif"); the folder is made when missing. Empty (and an error line) when it cannot be.
  static std::string NewPicturePath(const std::string& prefix, const std::string& extension);
  // Text that would be on the clipboard (the real one too, when a window exists).
  static const std::string& ClipboardText();
  // Forgets the requests and closes the sheet without a focus change.
  static void ResetForNewProcess();
};

// Dated file name for a saved picture: "Zandrimo-20240131-142502.png".
std::string DatedPictureName(const std::string& prefix, long long unix_seconds, const std::string& extension = ".png");

}  // namespace zn

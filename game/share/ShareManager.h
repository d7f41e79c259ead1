#pragma once
// Builds the share request for a picture (invitation text with the store link, the file, the
// subject) and opens the share sheet. One instance, made on first use.
#include <string>

namespace game {

class ShareManager {
 public:
  // The one share helper.
  static ShareManager& Instance();

  static constexpr const char* kSubject = "Zandrimo";
  static constexpr const char* kInvitation = "I love this application. You should try too\n\n";
  // The invitation followed by the store's web page of this game.
  static std::string ShareMessage();

  // Opens the share sheet with the picture and the invitation text.
  void SharePicture(const std::string& path);
  // The same request for any file (the dance as an animated picture), outside the screenshot's
  // share-and-reward flow.
  void ShareFile(const std::string& path);
  // A text-only share (the other-apps screen's share button: the invitation alone).
  void ShareText(const std::string& text);
};

}  // namespace game

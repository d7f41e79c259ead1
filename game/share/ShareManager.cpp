/*
 * Composes share requests from the store address in config and the package entry in GameInfo, and
 * hands them to the engine's native share builder.
 */
#include "game/share/ShareManager.h"

#include "engine/share/share_sheet.h"
#include "game/config.h"
#include "game/state/GameInfo.h"

namespace game {

ShareManager& ShareManager::Instance() {
  static ShareManager instance;
  return instance;
}

std::string ShareManager::ShareMessage() {
  // UygulamaPaketAdresi already begins with "id=", so only the "?" goes between path and query.
  return std::string(kInvitation) + config::kStoreWebHost + config::kStoreDetailsPath + "?" +
         GameInfo::UygulamaPaketAdresi;
}

void ShareManager::SharePicture(const std::string& path) {
  ShareFile(path);
  GameInfo::ShareMetotBaslatildi = false;
}

void ShareManager::ShareFile(const std::string& path) {
  zn::NativeShare().SetText(ShareMessage()).AddFile(path).SetSubject(kSubject).Share();
}

void ShareManager::ShareText(const std::string& text) {
  zn::NativeShare().SetText(text).SetSubject(kSubject).Share();
}

}  // namespace game

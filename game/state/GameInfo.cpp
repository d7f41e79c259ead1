/*
 * Keeps the game's process-wide state and the part of it that is saved. SetStartValues puts the
 * fields back to their defaults in memory; ConvertAllForGameInfo then lays the stored lock lists
 * over them, so it has to run second or the defaults would replace what was loaded. A lock list is
 * stored as one dash-joined text under its own name, written by ConvertForPlayerPref and read back
 * by ConvertForGameInfo. The DRB count and the DRU mark are separate integers, saved as soon as
 * they change.
 */
#include "game/state/GameInfo.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/services/settings_store.h"
#include "game/ads/ReklamManager.h"
#include "game/ads/Rewards.h"
#include "game/config.h"
#include "game/state/GlobalFunctions.h"
#include "game/state/SceneTable.h"

namespace game {

namespace {

zn::SettingsStore& Store() { return zn::SettingsStore::Process(); }

// The first entry is a whole web address, the others just an "id=" query. The game's own package
// goes last, so its index moves when kSiblingPackages grows or shrinks.
std::vector<std::string> BuildAppList() {
  std::vector<std::string> list;
  std::string maker = config::kMakerStoreName;
  // The name becomes a query value, where "+" stands for a space: "A B" turns into "A+B".
  std::replace(maker.begin(), maker.end(), ' ', '+');
  list.push_back(std::string(config::kStoreWebHost) + config::kStoreDeveloperPath + "?id=" + maker);
  for (const char* pkg : config::kSiblingPackages) list.push_back(std::string("id=") + pkg);
  list.push_back(std::string("id=") + config::kOwnPackage);
  return list;
}

}  // namespace

void GameInfo::SetStartValues() {
  bannerAd.reset();
  interstitial.reset();
  rewardedVideo.reset();
  bannerDurum = interstitialDurum = videoReklamDurum = 0;
  odulDurum = 0;
  odulHaketti = false;
  internetVar = false;
  backgroundChangeCounter = 0;
  reklamManager = std::make_shared<ReklamManager>();
  ScreenRatio = 1.0f;
  Selected_Body_Parts = {-1, -1, -1, -1, -1};
  Selected_List = {false, false, false, false, false};
  Selection_Body_Part = 0;
  vectorGoz = vectorAgiz = vectorKulak = Vec3(-10, -10, -10);
  oranGoz = oranAgiz = oranKulak = 1.0f;
  flipGoz = flipAgiz = flipKulak = false;
  Selected_Colours = {0, 0, 0, 0, 0};
  turnGoz = turnAgiz = turnKulak = 0;
  DanceBackgroundIndex = zn::Random::Range(0, 26);
  DanceBackgrounds.clear();
  tempCounter = 0;
  OyundanCikisPopUpAcikInternetsiz = OyundanCikisPopUpAcikInternetli = false;
  PuanlaPopUpAcik = false;
  DigerUygulamalarEkraniAcik = false;
  SceneNumberIndex = 0;
  // SceneNames must have room for all of kSceneNames, since std::copy checks no bounds.
  std::copy(kSceneNames.begin(), kSceneNames.end(), SceneNames.begin());
  UygulamaPaketAdresi = std::string("id=") + config::kOwnPackage;
  oncekiRasgeleCikisIndex = -1;
  UygulamaKendiIndexBilgisi = 11;
  UygulamaPaketAdresleri = BuildAppList();
  ShareMetotBaslatildi = false;
  DansMuzikNumarasi = 0;
  OdulTip = 0;
  OdulIcinNesne.reset();
  rateUsCounter = 3;
  PuanlamaYapildiBilgisi = 0;
  // Reset in memory only; the stored DRB stays. Load it with ResimBitirmeAdediAl before the next
  // ResimBitirmeAdediArttir, which would otherwise save 1 over it.
  ResimBitirmeAdedi = 0;

  // No number stands in both the Coin and the Reklam list of the same digit; keep them apart when
  // editing.
  Coin1 = {"4", "6", "7", "8", "13"};
  Coin2 = {"1", "3", "5", "6", "7", "11", "12"};
  Coin3 = {"1", "2", "7", "9", "14"};
  Coin4 = {"1", "3", "7", "14", "15"};
  Coin5 = {"2", "4", "6", "7", "10", "12"};
  Reklam1 = {"3", "9", "11", "14"};
  Reklam2 = {"8", "10", "14"};
  Reklam3 = {"4", "8", "10", "12"};
  Reklam4 = {"6", "8", "13"};
  Reklam5 = {"3", "9", "13", "14", "15"};
}

GameInfo::TextList* GameInfo::LockList(const std::string& name) {
  static const std::pair<const char*, TextList*> lists[] = {
      {"Coin1", &Coin1},     {"Coin2", &Coin2},     {"Coin3", &Coin3},     {"Coin4", &Coin4},
      {"Coin5", &Coin5},     {"Reklam1", &Reklam1}, {"Reklam2", &Reklam2}, {"Reklam3", &Reklam3},
      {"Reklam4", &Reklam4}, {"Reklam5", &Reklam5},
  };
  for (const auto& [n, list] : lists)
    if (name == n) return list;
  return nullptr;
}

int GameInfo::ResimBitirmeAdediAl() {
  if (!GlobalFunctions::HasStoredInt("DRB")) return 0;
  int32_t count = Store().GetInt("DRB");
  if (count < 0) {
    // A count of calls is never below zero; only a damaged or hand-edited store holds this.
    zn::Log::Error("Stored rate count " + std::to_string(count) + " is negative; using 0");
    return 0;
  }
  return count;
}

void GameInfo::ConvertAllForGameInfo() {
  for (const char* key : {"Reklam1", "Reklam2", "Reklam3", "Reklam4", "Reklam5", "Coin1", "Coin2", "Coin3",
                          "Coin4", "Coin5"})
    ConvertForGameInfo(key);
}

void GameInfo::ConvertForGameInfo(const std::string& keyType) {
  // Nothing stored under this name leaves the defaults standing.
  if (!GlobalFunctions::HasStoredText(keyType)) return;
  TextList temp;
  TokenizeStringToList(temp, Store().GetString(keyType));
  if (TextList* list = LockList(keyType)) ReFillList(*list, temp);
}

// "3-9-11" gives "3", "9", "11". Text without a dash gives one entry, and empty text gives one
// empty entry. Results are appended, so the caller passes an empty list.
void GameInfo::TokenizeStringToList(TextList& tempList, const std::string& playerPrefValue) {
  size_t start = 0;
  while (true) {
    size_t dash = playerPrefValue.find('-', start);
    if (dash == std::string::npos) {
      tempList.push_back(playerPrefValue.substr(start));
      return;
    }
    tempList.push_back(playerPrefValue.substr(start, dash - start));
    start = dash + 1;
  }
}

void GameInfo::ReFillList(TextList& realList, const TextList& tempList) {
  // Clearing first makes this a replacement, not a merge; the two arguments must be different
  // lists.
  realList.clear();
  for (const auto& e : tempList) realList.push_back(e);
}

void GameInfo::CihazaPuanlamaKaydiOlustur() {
  PuanlamaYapildiBilgisi = 1;
  Store().SetInt("DRU", 1);
  Store().Save();
}

void GameInfo::ResimBitirmeAdediArttir() {
  // Saturating: a stored count near the top of its range must not wrap round to a negative.
  if (ResimBitirmeAdedi < INT32_MAX) ResimBitirmeAdedi += 1;
  CihazaResimBitirmeAdediKayitEt();
}

void GameInfo::CihazaResimBitirmeAdediKayitEt() {
  Store().SetInt("DRB", ResimBitirmeAdedi);
  Store().Save();
}

void GameInfo::RemoveFromSaveList(const std::string& value, TextList& gameInfoList) {
  // Matches whole entries, so "1" leaves "11" alone, and an absent value changes nothing. The
  // store keeps the old list until ConvertForPlayerPref runs.
  gameInfoList.erase(std::remove(gameInfoList.begin(), gameInfoList.end(), value), gameInfoList.end());
}

std::string GameInfo::JoinLockList(const TextList& list) {
  // back() below needs at least one entry.
  if (list.empty()) return {};
  std::string text;
  for (size_t i = 0; i + 1 < list.size(); ++i) text += list[i] + "-";
  text += list.back();
  return text;
}

void GameInfo::ConvertForPlayerPref(const std::string& keyType, const TextList& gameInfoList) {
  Store().SetString(keyType, JoinLockList(gameInfoList));
  Store().Save();
}

void GameInfo::DoNecessaryJobAfterReward() { Rewards::PayDue(); }

}  // namespace game

#include "game/state/GlobalFunctions.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/resources/resources.h"
#include "engine/services/network.h"
#include "engine/services/settings_store.h"
#include "game/state/GameInfo.h"

namespace game {

namespace {

zn::SettingsStore& Store() { return zn::SettingsStore::Process(); }

// Drops a stored value of the wrong type; true when the key is then absent.
bool DropMistyped(const std::string& key, bool want_int) {
  if (!Store().HasKey(key) || (want_int ? Store().HasInt(key) : Store().HasString(key))) return false;
  zn::Log::Error("Stored '" + key + "' is " + (want_int ? "a text" : "a number") + ", not " +
                 (want_int ? "a number" : "a lock list") + "; dropped it and using the default");
  Store().DeleteKey(key);
  Store().Save();
  return true;
}

// Reads a switch; an absent key gets its default written and saved at once. Any stored number
// is kept: 1 is on and every other value off.
int32_t ReadSwitch(const char* key) {
  if (GlobalFunctions::HasStoredInt(key)) return Store().GetInt(key);
  Store().SetInt(key, 1);
  Store().Save();
  return 1;
}

}  // namespace

void GlobalFunctions::StartUp() {
  if (started_) return;
  started_ = true;
  OyunBaslangic = true;
  GameInfo::SetStartValues();
  // The defaults a first start writes (music, sound, coins) reach the disk in one save.
  zn::SaveGroup defaults(Store());
  CihazdanMusicOpenCloseBilgisiAl();
  CihazdanSoundAcikKapaliBilgisiAl();
  CihazdanCoinAdetBilgisiAl();
  GameInfo::ConvertAllForGameInfo();
  InitDanceBackgrounds();
  GameInfo::ResimBitirmeAdedi = GameInfo::ResimBitirmeAdediAl();
  // Once the player has rated, later runs do not ask again.
  if (Store().GetInt("DRU") == 1) GameInfo::PuanlamaYapildiBilgisi = 1;
  GetDanceMuzikNumarasi();
}

int32_t GlobalFunctions::CihazdanMusicOpenCloseBilgisiAl() {
  GameInfo::MusicAcikKapaliBilgisi = ReadSwitch("MusicAcikKapali");
  return GameInfo::MusicAcikKapaliBilgisi;
}

int32_t GlobalFunctions::CihazdanSoundAcikKapaliBilgisiAl() {
  GameInfo::SoundAcikKapaliBilgisi = ReadSwitch("SoundAcikKapali");
  return GameInfo::SoundAcikKapaliBilgisi;
}

bool GlobalFunctions::HasStoredInt(const std::string& key) {
  DropMistyped(key, true);
  return Store().HasInt(key);
}

bool GlobalFunctions::HasStoredText(const std::string& key) {
  DropMistyped(key, false);
  return Store().HasString(key);
}

int32_t GlobalFunctions::CihazdanCoinAdetBilgisiAl() {
  if (HasStoredInt("CoinAdet")) {
    GameInfo::CoinAdetBilgisi = Store().GetInt("CoinAdet");
    if (GameInfo::CoinAdetBilgisi < 0) {
      // Only a damaged or hand-edited store can hold this; a balance is never below zero.
      zn::Log::Error("Stored coin count " + std::to_string(GameInfo::CoinAdetBilgisi) + " is negative; using 0");
      GameInfo::CoinAdetBilgisi = 0;
      CoinAdetKaydiOlustur();
    }
  } else {
    GameInfo::CoinAdetBilgisi = 20;
    CoinAdetKaydiOlustur();
  }
  return GameInfo::CoinAdetBilgisi;
}

void GlobalFunctions::CoinAdetKaydiOlustur() {
  Store().SetInt("CoinAdet", GameInfo::CoinAdetBilgisi);
  Store().Save();
}

void GlobalFunctions::MusicAcikKapaliKaydiOlustur() {
  GameInfo::MusicAcikKapaliBilgisi = Toggled(GameInfo::MusicAcikKapaliBilgisi);
  Store().SetInt("MusicAcikKapali", GameInfo::MusicAcikKapaliBilgisi);
  Store().Save();
}

void GlobalFunctions::SoundAcikKapaliKaydiOlustur() {
  GameInfo::SoundAcikKapaliBilgisi = Toggled(GameInfo::SoundAcikKapaliBilgisi);
  Store().SetInt("SoundAcikKapali", GameInfo::SoundAcikKapaliBilgisi);
  Store().Save();
}

void GlobalFunctions::InitDanceBackgrounds() {
  GameInfo::DanceBackgrounds = {};
  for (int i = 0; i < 26; ++i)
    GameInfo::DanceBackgrounds.push_back(zn::Resources::LoadSprite("Dance_Backgrounds/" + std::to_string(i + 1)));
}

void GlobalFunctions::ResetAll() {
  GameInfo::Selected_Body_Parts = {-1, -1, -1, -1, -1};
  GameInfo::Selected_List = {false, false, false, false, false};
  GameInfo::Selection_Body_Part = 0;
  GameInfo::vectorGoz = GameInfo::vectorAgiz = GameInfo::vectorKulak = zn::Vec3(-10, -10, -10);
  // A new creature starts in the colours it is drawn in; turns start over with each chosen part.
  GameInfo::Selected_Colours = {0, 0, 0, 0, 0};
  GameInfo::turnGoz = GameInfo::turnAgiz = GameInfo::turnKulak = 0;
}

int32_t GlobalFunctions::GetDanceMuzikNumarasi() {
  GameInfo::DansMuzikNumarasi = zn::Random::Range(0, 3);
  return GameInfo::DansMuzikNumarasi;
}

bool GlobalFunctions::PuanlamaPopUpGosterilsin() {
  if (!zn::Network::Reachable()) return false;
  if (GameInfo::PuanlamaYapildiBilgisi != 0) return false;
  GameInfo::ResimBitirmeAdediArttir();
  if (GameInfo::ResimBitirmeAdedi == 0) return false;
  if (GameInfo::ResimBitirmeAdedi % GameInfo::rateUsCounter != GameInfo::rateUsCounter - 1) return false;
  GameInfo::ResimBitirmeAdedi = 0;
  GameInfo::rateUsCounter += 1;
  return true;
}

}  // namespace game

#pragma once
// The game-state record: every value that outlives a scene. Scenes talk to each other only
// through it. Plain static fields, read and written directly.
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/mobile_ads.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/render/sprite.h"

namespace game {

class ReklamManager;

struct GameInfo {
  using Vec3 = zn::Vec3;
  using TextList = std::vector<std::string>;

  // Ad handles: only the ad manager creates, stores and destroys them (the connectivity
  // checks may destroy the banner directly). They survive scene loads.
  static inline std::shared_ptr<zn::BannerView> bannerAd;
  static inline std::shared_ptr<zn::InterstitialAd> interstitial;
  static inline std::shared_ptr<zn::RewardedAd> rewardedVideo;

  // Reload codes of the connectivity monitor.
  static inline int bannerDurum = 0;
  static inline int interstitialDurum = 0;
  static inline int videoReklamDurum = 0;
  // Set by the rewarded impression; nothing reads it.
  static inline int odulDurum = 0;
  // Pending reward. Atomic: an ad SDK may raise its events on another thread.
  static inline std::atomic<bool> odulHaketti = false;
  static inline bool internetVar = false;
  static inline int backgroundChangeCounter = 0;
  // The one ad manager of the process, made by the start-up sequence.
  static inline std::shared_ptr<ReklamManager> reklamManager;

  static inline float ScreenRatio = 1.0f;

  static inline std::array<int, 5> Selected_Body_Parts{};
  static inline std::array<bool, 5> Selected_List{};
  static inline int Selection_Body_Part = 0;
  static inline Vec3 vectorGoz{};
  static inline float oranGoz = 1.0f;
  static inline Vec3 vectorAgiz{};
  static inline float oranAgiz = 1.0f;
  static inline Vec3 vectorKulak{};
  static inline float oranKulak = 1.0f;
  static inline bool flipGoz = false;
  static inline bool flipAgiz = false;
  static inline bool flipKulak = false;
  // The builder's extras, beside the choices above: the colour of each part type (an index into
  // PartColours, 0 as drawn) and the turn of the eyes, mouth and ears in degrees (±45).
  static inline std::array<int, 5> Selected_Colours{};
  static inline float turnGoz = 0;
  static inline float turnAgiz = 0;
  static inline float turnKulak = 0;

  static inline int DanceBackgroundIndex = 0;
  static inline std::vector<std::shared_ptr<zn::Sprite>> DanceBackgrounds;
  static inline int tempCounter = 0;

  static inline bool OyundanCikisPopUpAcikInternetsiz = false;
  static inline bool OyundanCikisPopUpAcikInternetli = false;
  static inline bool PuanlaPopUpAcik = false;
  static inline bool DigerUygulamalarEkraniAcik = false;

  static inline int SceneNumberIndex = 0;
  static inline std::array<std::string, 5> SceneNames;
  static inline std::string UygulamaPaketAdresi;
  static inline int oncekiRasgeleCikisIndex = -1;
  static inline int UygulamaKendiIndexBilgisi = 11;
  static inline std::vector<std::string> UygulamaPaketAdresleri;

  static inline bool ShareMetotBaslatildi = false;
  static inline int DansMuzikNumarasi = 0;

  static inline int MusicAcikKapaliBilgisi = 1;
  static inline int SoundAcikKapaliBilgisi = 1;
  static inline int CoinAdetBilgisi = 0;

  static inline TextList Coin1, Coin2, Coin3, Coin4, Coin5;
  static inline TextList Reklam1, Reklam2, Reklam3, Reklam4, Reklam5;

  static inline int OdulTip = 0;
  // Weak: a target destroyed before its reward arrives pays nothing.
  static inline zn::Ref<zn::GameObject> OdulIcinNesne;

  static inline int rateUsCounter = 3;
  static inline int PuanlamaYapildiBilgisi = 0;
  static inline int ResimBitirmeAdedi = 0;

  // ---- operations

  // Step 1 of the start-up sequence: every field gets its start value (the stored values and
  // the lock lists' defaults included).
  static void SetStartValues();

  // The lock list with that name ("Coin1" … "Reklam5"), or nullptr.
  static TextList* LockList(const std::string& name);

  // The finished-pictures count as stored.
  static int ResimBitirmeAdediAl();
  // Reads the ten lock lists from the store.
  static void ConvertAllForGameInfo();
  // Reads one lock list from the store.
  static void ConvertForGameInfo(const std::string& keyType);
  // The entries of a stored lock list ("4-6-7").
  static void TokenizeStringToList(TextList& tempList, const std::string& playerPrefValue);
  // Replaces a lock list with the entries read.
  static void ReFillList(TextList& realList, const TextList& tempList);
  // Remembers for good that the player rated.
  static void CihazaPuanlamaKaydiOlustur();
  // One more finished picture (counted towards the rate prompt).
  static void ResimBitirmeAdediArttir();
  // Stores the finished-pictures count.
  static void CihazaResimBitirmeAdediKayitEt();
  // Unlocks a part: its number leaves the lock list.
  static void RemoveFromSaveList(const std::string& value, TextList& gameInfoList);
  // Stores a lock list.
  static void ConvertForPlayerPref(const std::string& keyType, const TextList& gameInfoList);
  // The stored text of a lock list: entries joined by '-'.
  static std::string JoinLockList(const TextList& list);

  // Pays the due reward: runs the payment of OdulTip on OdulIcinNesne (reward poller only;
  // the kinds and their payments are in game/ads/Rewards.h).
  static void DoNecessaryJobAfterReward();

  // Forward Fisher–Yates shuffle with a fresh generator on every call. The fresh generator is
  // seeded from the engine's shared one, so a run with a seed shuffles the same way every time.
  template <class T>
  static void Randomize(std::vector<T>& items) {
    zn::RandomGenerator gen = zn::Random::Fork();
    for (size_t i = 0; items.size() > 0 && i < items.size() - 1; ++i) {
      size_t j = size_t(gen.Range(int(i), int(items.size())));
      std::swap(items[i], items[j]);
    }
  }
};

}  // namespace game

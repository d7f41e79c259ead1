/*
 * Builds JSON snapshots of the static state records and of the open builder, assigning nothing to
 * either. The three public functions are independent and can be called in any order. The record
 * dump copies fields under their own names and reduces the ad handles and the ad manager to
 * presence flags. The builder dump mixes record values with static counters, and reaches into the
 * live scene only for the face parts.
 */
#include "game/state/StateJson.h"

#include "game/builder/BodySelectionManager.h"
#include "game/builder/CreatureHistory.h"
#include "game/builder/PartGesture.h"
#include "game/builder/PointingHand.h"
#include "game/builder/SurpriseCreature.h"
#include "game/builder/TapToPlace.h"
#include "game/builder/WizardSteps.h"
#include "game/state/GameInfo.h"
#include "game/state/GlobalFunctions.h"

namespace game {

namespace {

nlohmann::json VecJson(zn::Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// The chosen eyes, mouth and ears as the open builder shows them: place (local, world units),
// scale and turn; null for a step without a part, or outside the builder.
nlohmann::json FacesJson() {
  // Holds three entries in a fixed order, eyes, mouth, ears, so a reader can go by position.
  nlohmann::json faces = nlohmann::json::array();
  zn::GameObject* go = zn::GameObject::Find("BodySelectionManager");
  auto* w = go ? go->GetComponent<BodySelectionManager>() : nullptr;
  // Index 0 is the head and 4 the body, so 1 to 3 cover the face parts.
  for (int t = 1; t <= 3; ++t) {
    // Outside the builder `w` is null, which skips the lookup and gives [null, null, null].
    zn::GameObject* layer = w ? wizard::Layer(*w, GameInfo::Selected_Body_Parts[size_t(t)], wizard::kTargetLayers[size_t(t)]) : nullptr;
    if (!layer) {
      // A placeholder rather than a skipped entry: with no mouth chosen, the ears still land at
      // index 2.
      faces.push_back(nullptr);
      continue;
    }
    zn::Vec3 at = layer->transform().localPosition();
    faces.push_back({{"x", at.x}, {"y", at.y}, {"scale", layer->transform().localScale().x},
                     {"turn", layer->transform().localEulerAngles().z}});
  }
  return faces;
}

}  // namespace

nlohmann::json GameInfoJson() {
  using G = GameInfo;
  nlohmann::json j;
  // True means that a handle exists, not that an ad has loaded.
  j["bannerAd"] = bool(G::bannerAd);
  j["interstitial"] = bool(G::interstitial);
  j["rewardedVideo"] = bool(G::rewardedVideo);
  j["bannerDurum"] = G::bannerDurum;
  j["interstitialDurum"] = G::interstitialDurum;
  j["videoReklamDurum"] = G::videoReklamDurum;
  j["odulDurum"] = G::odulDurum;
  j["odulHaketti"] = G::odulHaketti.load();
  j["internetVar"] = G::internetVar;
  j["backgroundChangeCounter"] = G::backgroundChangeCounter;
  j["reklamManager"] = bool(G::reklamManager);
  j["ScreenRatio"] = G::ScreenRatio;
  j["Selected_Body_Parts"] = G::Selected_Body_Parts;
  j["Selected_List"] = G::Selected_List;
  j["Selection_Body_Part"] = G::Selection_Body_Part;
  j["vectorGoz"] = VecJson(G::vectorGoz);
  j["oranGoz"] = G::oranGoz;
  j["vectorAgiz"] = VecJson(G::vectorAgiz);
  j["oranAgiz"] = G::oranAgiz;
  j["vectorKulak"] = VecJson(G::vectorKulak);
  j["oranKulak"] = G::oranKulak;
  j["flipGoz"] = G::flipGoz;
  j["flipAgiz"] = G::flipAgiz;
  j["flipKulak"] = G::flipKulak;
  j["Selected_Colours"] = G::Selected_Colours;
  j["turnGoz"] = G::turnGoz;
  j["turnAgiz"] = G::turnAgiz;
  j["turnKulak"] = G::turnKulak;
  j["DanceBackgroundIndex"] = G::DanceBackgroundIndex;
  // Slots, counted whether or not they hold a sprite; the loop below counts the filled ones. 26
  // slots with two null sprites give 26 here and 24 there.
  j["DanceBackgrounds"] = G::DanceBackgrounds.size();
  int loaded = 0;
  for (const auto& s : G::DanceBackgrounds) loaded += s ? 1 : 0;
  j["DanceBackgroundsLoaded"] = loaded;
  j["tempCounter"] = G::tempCounter;
  j["OyundanCikisPopUpAcikInternetsiz"] = G::OyundanCikisPopUpAcikInternetsiz;
  j["OyundanCikisPopUpAcikInternetli"] = G::OyundanCikisPopUpAcikInternetli;
  j["PuanlaPopUpAcik"] = G::PuanlaPopUpAcik;
  j["DigerUygulamalarEkraniAcik"] = G::DigerUygulamalarEkraniAcik;
  j["SceneNumberIndex"] = G::SceneNumberIndex;
  j["SceneNames"] = G::SceneNames;
  j["UygulamaPaketAdresi"] = G::UygulamaPaketAdresi;
  j["oncekiRasgeleCikisIndex"] = G::oncekiRasgeleCikisIndex;
  j["UygulamaKendiIndexBilgisi"] = G::UygulamaKendiIndexBilgisi;
  j["UygulamaPaketAdresleri"] = G::UygulamaPaketAdresleri;
  j["ShareMetotBaslatildi"] = G::ShareMetotBaslatildi;
  j["DansMuzikNumarasi"] = G::DansMuzikNumarasi;
  // Stays a number as stored: 1 is on, and Toggled writes 2 for off.
  j["MusicAcikKapaliBilgisi"] = G::MusicAcikKapaliBilgisi;
  j["SoundAcikKapaliBilgisi"] = G::SoundAcikKapaliBilgisi;
  j["CoinAdetBilgisi"] = G::CoinAdetBilgisi;
  // Each name must be one LockList knows, because its result is dereferenced unchecked and an
  // unknown name yields nullptr.
  for (const char* name : {"Coin1", "Coin2", "Coin3", "Coin4", "Coin5", "Reklam1", "Reklam2", "Reklam3",
                           "Reklam4", "Reklam5"})
    j[name] = *G::LockList(name);
  j["OdulTip"] = G::OdulTip;
  // The reference is weak, so a destroyed target is written as null instead of a path.
  zn::GameObject* target = G::OdulIcinNesne.get();
  j["OdulIcinNesne"] = target ? nlohmann::json(target->Path()) : nlohmann::json(nullptr);
  j["rateUsCounter"] = G::rateUsCounter;
  j["PuanlamaYapildiBilgisi"] = G::PuanlamaYapildiBilgisi;
  j["ResimBitirmeAdedi"] = G::ResimBitirmeAdedi;
  return j;
}

nlohmann::json BuilderJson() {
  nlohmann::json j;
  j["colours"] = GameInfo::Selected_Colours;
  // Same order as "faces", but taken from the record, while "faces" reads the turn from the layer
  // on screen.
  j["turns"] = nlohmann::json::array({GameInfo::turnGoz, GameInfo::turnAgiz, GameInfo::turnKulak});
  j["undo"] = CreatureHistory::openDepth;
  j["undos"] = CreatureHistory::undone;
  j["surprises"] = SurpriseCreature::made;
  j["hand"] = {{"gesture", GestureName(PointingHand::shown)}, {"target", PointingHand::shownTarget}};
  j["tapsToPlace"] = TapToPlace::placed;
  j["gestures"] = PartGesture::made;
  j["faces"] = FacesJson();
  return j;
}

// Leaves out `started_`; OyunBaslangic cannot stand in for it, since it is true both before
// StartUp and right after.
nlohmann::json GlobalFunctionsJson() {
  nlohmann::json j;
  j["OyunBaslangic"] = GlobalFunctions::OyunBaslangic;
  return j;
}

}  // namespace game

#pragma once
// The placement record of an eyes, mouth or ears layer: where it started, where the player left
// it, its scale ratio and its turn.
#include "engine/core/object.h"

namespace game {

class UzuvPozisyonOlcek : public zn::Component {
 public:
  zn::Vec3 IlkPozisyon{};   // world position when created
  zn::Vec3 SonPozisyon{};   // local position at the last measurement
  float BuyutmeOrani = 1;   // scale ratio, restored to the slider on returning to the step
  float DonmeAcisi = 0;     // turn in degrees (the turn buttons), 0 for a part just chosen

  void Awake() override { IlkPozisyon = transform().position(); }
  // Remembers where the player left the part.
  void SonKonumHesapla() { SonPozisyon = transform().localPosition(); }
  // The part's size as the slider set it, and where it first sat.
  void setBuyutmeOrani(float oran) { BuyutmeOrani = oran; }
  float getBuyutmeOrani() const { return BuyutmeOrani; }
  zn::Vec3 getIlkPozisyon() const { return IlkPozisyon; }
};

}  // namespace game

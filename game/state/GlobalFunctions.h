#pragma once
// Start-up state and the operations that read and write the settings store.
#include <cstdint>
#include <string>

namespace game {

struct GlobalFunctions {
  // True until the intro's loading sequence has run in this process.
  static inline bool OyunBaslangic = true;

  // The one-time start-up sequence of both records. Run before any component reads them.
  static void StartUp();
  // Whether the start-up sequence has run in this process.
  static bool Started() { return started_; }
  // Forgets that the sequence ran: the next StartUp behaves as in a new process.
  static void ForgetStartUp() { started_ = false; }

  // The stored music switch (written with its default when absent).
  static int32_t CihazdanMusicOpenCloseBilgisiAl();
  // The stored sound switch (written with its default when absent).
  static int32_t CihazdanSoundAcikKapaliBilgisiAl();
  // The stored balance (20 on a first run).
  static int32_t CihazdanCoinAdetBilgisiAl();
  // Stores the balance.
  static void CoinAdetKaydiOlustur();
  // Stores the music switch.
  static void MusicAcikKapaliKaydiOlustur();
  // Stores the sound switch.
  static void SoundAcikKapaliKaydiOlustur();

  // Loads the 26 dance backgrounds.
  static void InitDanceBackgrounds();
  // A fresh creature: the builder's choices and placements are forgotten.
  static void ResetAll();
  // Draws the music the next dance plays.
  static int32_t GetDanceMuzikNumarasi();
  // Counts a finished picture and says whether the rate prompt is due.
  static bool PuanlamaPopUpGosterilsin();

  // 1 becomes 2, anything else becomes 1.
  static int32_t Toggled(int32_t v) { return v == 1 ? 2 : 1; }

  // Whether the store holds `key` with the type the game writes there. A value of the other
  // type (a hand-edited or foreign file) is dropped with one error line and saved, so the
  // key's default applies as if it had never been stored.
  static bool HasStoredInt(const std::string& key);
  static bool HasStoredText(const std::string& key);

 private:
  static inline bool started_ = false;
};

}  // namespace game

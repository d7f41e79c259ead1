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
  static bool Started() { return started_; }
  // Forgets that the sequence ran: the next StartUp behaves as in a new process.
  static void ForgetStartUp() { started_ = false; }

  static int32_t CihazdanMusicOpenCloseBilgisiAl();
  static int32_t CihazdanSoundAcikKapaliBilgisiAl();
  static int32_t CihazdanCoinAdetBilgisiAl();
  static void CoinAdetKaydiOlustur();
  static void MusicAcikKapaliKaydiOlustur();
  static void SoundAcikKapaliKaydiOlustur();

  static void InitDanceBackgrounds();
  static void ResetAll();
  static int32_t GetDanceMuzikNumarasi();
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

#pragma once
// SDL_mixer, looked up when the sound device is first opened rather than linked: the library
// brings a dozen others (its MIDI, tracker, MP3, FLAC and Opus decoders and what they pull
// in), and loading them all before main() made every start several milliseconds later, on the
// path to the first frame, for sounds that play after it. The device opens on a helper thread,
// so that is where the loading now happens. In a browser the mixer is linked in.
#include <cstdint>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;
struct SDL_RWops;

namespace zn {

// The functions the game calls, by their names in SDL_mixer.h (mixer.cpp checks the types).
struct Mixer {
  int (*Init)(int flags) = nullptr;
  void (*Quit)() = nullptr;
  int (*OpenAudio)(int frequency, uint16_t format, int channels, int chunk_size) = nullptr;
  void (*CloseAudio)() = nullptr;
  int (*AllocateChannels)(int channels) = nullptr;
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* source, int free_source) = nullptr;
  _Mix_Music* (*LoadMUS)(const char* file) = nullptr;
  void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
  void (*FreeMusic)(_Mix_Music* music) = nullptr;
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
  int (*PlayMusic)(_Mix_Music* music, int loops) = nullptr;
  int (*HaltChannel)(int channel) = nullptr;
  int (*HaltMusic)() = nullptr;
  int (*Playing)(int channel) = nullptr;
  int (*PlayingMusic)() = nullptr;
  int (*Volume)(int channel, int volume) = nullptr;
  int (*VolumeMusic)(int volume) = nullptr;
  int (*SetMusicPosition)(double position) = nullptr;
  void (*Pause)(int channel) = nullptr;
  void (*Resume)(int channel) = nullptr;
  void (*PauseMusic)() = nullptr;
  void (*ResumeMusic)() = nullptr;
  int (*Paused)(int channel) = nullptr;
  int (*PausedMusic)() = nullptr;
};

// The mixer's functions, loaded on the first call (from any thread; once for the process).
// Null, with the reason in `error`, when the library or one of its functions is missing.
const Mixer* LoadMixer(std::string* error);

// The mixer loaded by LoadMixer; only for code that runs once the device is open.
const Mixer& Mix();

}  // namespace zn

#pragma once
// SDL_mixer, looked up when the sound device is first opened rather than linked: the library
// brings a score of others (its MIDI, tracker, MP3, FLAC and Opus decoders and what they pull
// in), and loading them all before main() made every start several milliseconds later, on the
// path to the first frame, for sounds that play after it. The device opens on a helper thread,
// so that is where the loading now happens. In a browser the mixer is linked in.
#include <SDL_mixer.h>

#include <string>

namespace zn {

struct Mixer {
  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
  decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&Mix_SetMusicPosition) SetMusicPosition = nullptr;
};

// The mixer's functions, loaded on the first call (from any thread; once for the process).
// Null, with the reason in `error`, when the library or one of its functions is missing.
const Mixer* LoadMixer(std::string* error);

// The mixer loaded by LoadMixer; only for code that runs once the device is open.
const Mixer& Mix();

}  // namespace zn

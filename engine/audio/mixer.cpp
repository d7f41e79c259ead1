#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <type_traits>

namespace zn {
namespace {

// The table's types are SDL_mixer's own.
#define ZN_SAME_AS_MIXER(name) \
  static_assert(std::is_same_v<decltype(Mixer::name), decltype(&Mix_##name)>, "Mix_" #name " changed")
ZN_SAME_AS_MIXER(Init);
ZN_SAME_AS_MIXER(Quit);
ZN_SAME_AS_MIXER(OpenAudio);
ZN_SAME_AS_MIXER(CloseAudio);
ZN_SAME_AS_MIXER(AllocateChannels);
ZN_SAME_AS_MIXER(LoadWAV_RW);
ZN_SAME_AS_MIXER(LoadMUS);
ZN_SAME_AS_MIXER(FreeChunk);
ZN_SAME_AS_MIXER(FreeMusic);
ZN_SAME_AS_MIXER(PlayChannelTimed);
ZN_SAME_AS_MIXER(PlayMusic);
ZN_SAME_AS_MIXER(HaltChannel);
ZN_SAME_AS_MIXER(HaltMusic);
ZN_SAME_AS_MIXER(Playing);
ZN_SAME_AS_MIXER(PlayingMusic);
ZN_SAME_AS_MIXER(Volume);
ZN_SAME_AS_MIXER(VolumeMusic);
ZN_SAME_AS_MIXER(SetMusicPosition);
#undef ZN_SAME_AS_MIXER

#ifdef __EMSCRIPTEN__

Mixer Linked() {
  return {.Init = Mix_Init, .Quit = Mix_Quit, .OpenAudio = Mix_OpenAudio, .CloseAudio = Mix_CloseAudio,
          .AllocateChannels = Mix_AllocateChannels, .LoadWAV_RW = Mix_LoadWAV_RW, .LoadMUS = Mix_LoadMUS,
          .FreeChunk = Mix_FreeChunk, .FreeMusic = Mix_FreeMusic, .PlayChannelTimed = Mix_PlayChannelTimed,
          .PlayMusic = Mix_PlayMusic, .HaltChannel = Mix_HaltChannel, .HaltMusic = Mix_HaltMusic,
          .Playing = Mix_Playing, .PlayingMusic = Mix_PlayingMusic, .Volume = Mix_Volume,
          .VolumeMusic = Mix_VolumeMusic, .SetMusicPosition = Mix_SetMusicPosition};
}

#else

// The library's file as the system installs it, then the name its development files give it.
constexpr const char* kLibraryNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"};

template <typename F>
bool Find(void* library, const char* name, F* out, std::string* missing) {
  *out = reinterpret_cast<F>(SDL_LoadFunction(library, name));
  if (!*out && missing->empty()) *missing = name;
  return *out != nullptr;
}

// The whole table, or the reason there is none. The library stays loaded for the process.
Mixer Loaded(std::string* error) {
  void* library = nullptr;
  for (const char* name : kLibraryNames)
    if ((library = SDL_LoadObject(name))) break;
  if (!library) {
    *error = std::string("the sound library could not be loaded: ") + SDL_GetError();
    return {};
  }
  Mixer m;
  std::string missing;
  Find(library, "Mix_Init", &m.Init, &missing);
  Find(library, "Mix_Quit", &m.Quit, &missing);
  Find(library, "Mix_OpenAudio", &m.OpenAudio, &missing);
  Find(library, "Mix_CloseAudio", &m.CloseAudio, &missing);
  Find(library, "Mix_AllocateChannels", &m.AllocateChannels, &missing);
  Find(library, "Mix_LoadWAV_RW", &m.LoadWAV_RW, &missing);
  Find(library, "Mix_LoadMUS", &m.LoadMUS, &missing);
  Find(library, "Mix_FreeChunk", &m.FreeChunk, &missing);
  Find(library, "Mix_FreeMusic", &m.FreeMusic, &missing);
  Find(library, "Mix_PlayChannelTimed", &m.PlayChannelTimed, &missing);
  Find(library, "Mix_PlayMusic", &m.PlayMusic, &missing);
  Find(library, "Mix_HaltChannel", &m.HaltChannel, &missing);
  Find(library, "Mix_HaltMusic", &m.HaltMusic, &missing);
  Find(library, "Mix_Playing", &m.Playing, &missing);
  Find(library, "Mix_PlayingMusic", &m.PlayingMusic, &missing);
  Find(library, "Mix_Volume", &m.Volume, &missing);
  Find(library, "Mix_VolumeMusic", &m.VolumeMusic, &missing);
  Find(library, "Mix_SetMusicPosition", &m.SetMusicPosition, &missing);
  if (!missing.empty()) {
    *error = "the sound library has no " + missing;
    return {};
  }
  return m;
}

#endif

struct Loading {
  Mixer mixer;
  std::string error;
};

const Loading& TheMixer() {
  // Made once, by whichever thread asks first; the others wait for it.
#ifdef __EMSCRIPTEN__
  static const Loading loading{Linked(), {}};
#else
  static const Loading loading = [] {
    Loading l;
    l.mixer = Loaded(&l.error);
    return l;
  }();
#endif
  return loading;
}

}  // namespace

const Mixer* LoadMixer(std::string* error) {
  const Loading& l = TheMixer();
  if (l.mixer.Init) return &l.mixer;
  *error = l.error;
  return nullptr;
}

const Mixer& Mix() { return TheMixer().mixer; }

}  // namespace zn

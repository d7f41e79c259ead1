#include "engine/audio/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <type_traits>

namespace zn {
namespace {

// Every function of the table, once: the checks, the linked table and the lookup below all
// follow this list, so none can be left out of one of them.
#define ZN_MIXER_FUNCTIONS(X)                                                                    \
  X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(AllocateChannels) X(LoadWAV_RW) X(LoadMUS)       \
  X(FreeChunk) X(FreeMusic) X(PlayChannelTimed) X(PlayMusic) X(HaltChannel) X(HaltMusic)         \
  X(Playing) X(PlayingMusic) X(Volume) X(VolumeMusic) X(SetMusicPosition) X(Pause) X(Resume)       \
  X(PauseMusic) X(ResumeMusic) X(Paused) X(PausedMusic)

// The table's types are SDL_mixer's own.
#define ZN_SAME_AS_MIXER(name) \
  static_assert(std::is_same_v<decltype(Mixer::name), decltype(&Mix_##name)>, "Mix_" #name " changed");
ZN_MIXER_FUNCTIONS(ZN_SAME_AS_MIXER)
#undef ZN_SAME_AS_MIXER
// And the list is the whole table.
#define ZN_ONE(name) +1
static_assert(sizeof(Mixer) == (0 ZN_MIXER_FUNCTIONS(ZN_ONE)) * sizeof(void (*)()), "a function of the table is not listed");
#undef ZN_ONE

#ifdef __EMSCRIPTEN__

Mixer Linked() {
  Mixer m;
#define ZN_LINK(name) m.name = Mix_##name;
  ZN_MIXER_FUNCTIONS(ZN_LINK)
#undef ZN_LINK
  return m;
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
#define ZN_FIND(name) Find(library, "Mix_" #name, &m.name, &missing);
  ZN_MIXER_FUNCTIONS(ZN_FIND)
#undef ZN_FIND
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

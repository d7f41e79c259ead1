#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <thread>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "engine/services/pending_files.h"
#include "engine/services/safe_file.h"

namespace zn {

struct AudioClip::Decoded {
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  ~Decoded() {
    if (chunk) Mix().FreeChunk(chunk);
    if (music) Mix().FreeMusic(music);
  }
};

namespace {

// Opening: the device is being opened on a helper thread; until it is, the game is silent as
// without a device, and what starts playing meanwhile is taken over when the device comes.
enum class Mode { Unopened, Headless, Opening, NoDevice, Device };
constexpr int kChannels = 32;
// Larger sound files are not measured (a silent clip of unknown length plays until stopped).
constexpr size_t kMaxClipBytes = size_t(64) << 20;

// Unscaled seconds that pass for what plays: they stop while it is paused.
struct PauseClock {
  bool paused = false;
  double since = 0;  // when the pause began
  double total = 0;  // the pauses before it
  double Now() const { return Time::unscaledTime - total - (paused ? Time::unscaledTime - since : 0); }
  // True when that changed it.
  bool Set(bool pause) {
    if (pause == paused) return false;
    if (pause)
      since = Time::unscaledTime;
    else
      total += Time::unscaledTime - since;
    paused = pause;
    return true;
  }
};

// The device opened off the main thread: SDL's audio start-up (and a failing one most of all)
// takes longer than the first frame does.
struct Opener {
  std::thread thread;  // not started while frames_first lasts
  int frames_first = 0;
  std::atomic<bool> done{false};
  bool ok = false;
  std::string error;
};

struct AudioState {
  Mode mode = Mode::Unopened;
  bool told_no_device = false;
  uint64_t generation = 1;  // bumped by Reset: older plays are over
  std::vector<PlayRecord> played;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> cache;
  std::vector<std::weak_ptr<AudioClip>> clips;  // every clip made, to release before closing
  Ref<AudioSource> music_owner;
  std::vector<Ref<AudioSource>> channel_owner = std::vector<Ref<AudioSource>>(kChannels);
  std::unique_ptr<Opener> opener;
  std::vector<Ref<AudioSource>> waiting;  // played while the device was opening
  std::vector<Ref<AudioSource>> effects;  // effects played, for counting those still sounding
  std::set<std::string> pause_reasons;    // what holds every sound now
  std::vector<std::string> music_holds;   // what keeps the music alone paused now
  PauseClock sound_clock;                 // the effects' time: stops while every sound is held
  PauseClock music_clock;                 // the song's: stops while either holds it
  std::vector<Ref<AudioSource>> fetching;  // played while their clip's file was still coming
};

AudioState& A() {
  static AudioState s;
  return s;
}

bool Device() { return A().mode == Mode::Device; }

// What a new sound started while paused does: it waits with the others (-1: the song).
void PauseIfHeld(int channel) {
  if (!Device()) return;
  if (channel < 0 && A().music_clock.paused) Mix().PauseMusic();
  if (channel >= 0 && A().sound_clock.paused) Mix().Pause(channel);
}

// The device follows the reasons: the song waits for any, the effects for the whole sound's.
void ApplyPauses() {
  auto& s = A();
  bool all = !s.pause_reasons.empty();
  bool music = all || !s.music_holds.empty();
  bool effects_changed = s.sound_clock.Set(all);
  bool music_changed = s.music_clock.Set(music);
  if (!Device()) return;
  if (music_changed) music ? Mix().PauseMusic() : Mix().ResumeMusic();
  if (effects_changed) all ? Mix().Pause(-1) : Mix().Resume(-1);
}

double ClockFor(const std::shared_ptr<AudioClip>& clip) {
  return clip && clip->stream() ? A().music_clock.Now() : A().sound_clock.Now();
}

uint32_t Le32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }

// Duration from a RIFF/WAVE header: data bytes over bytes per second.
float WavLength(const std::string& bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  if (bytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return 0;
  uint32_t byte_rate = 0, data = 0;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    uint32_t size = Le32(b + at + 4);
    if (std::memcmp(b + at, "fmt ", 4) == 0 && at + 20 <= bytes.size()) byte_rate = Le32(b + at + 16);
    if (std::memcmp(b + at, "data", 4) == 0) data = size;
    at += 8 + size + (size & 1);
  }
  return byte_rate ? float(data) / float(byte_rate) : 0;
}

// Duration of an Ogg Vorbis file: the last page's granule position over the sample rate.
float OggLength(const std::string& bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t id = bytes.find("\x01vorbis");
  if (id == std::string::npos || id + 16 > bytes.size()) return 0;
  uint32_t rate = Le32(b + id + 12);
  size_t last = bytes.rfind("OggS");
  if (!rate || last == std::string::npos || last + 14 > bytes.size()) return 0;
  uint64_t granule = 0;
  for (int i = 7; i >= 0; --i) granule = granule << 8 | b[last + 6 + size_t(i)];
  if (granule == ~uint64_t(0)) return 0;
  return float(double(granule) / rate);
}

// Read in one go: the menu's music is read when the home screen is made, before its first frame.
float FileLength(const std::string& file) {
  FileRead read = ReadRegularFile(file, kMaxClipBytes);
  if (!read.ok()) return 0;
  if (file.size() > 4 && file.compare(file.size() - 4, 4, ".wav") == 0) return WavLength(read.bytes);
  return OggLength(read.bytes);
}

void HaltEverything() {
  if (!Device()) return;
  Mix().HaltMusic();
  Mix().HaltChannel(-1);
}

// SDL's audio and the mixer on the first output device. A subsystem that started but found no
// device is left up: shutting it down waits for SDL's device-watching thread (about 100 ms).
bool OpenDevice(std::string* error) {
  const Mixer* mix = LoadMixer(error);
  if (!mix) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = SDL_GetError();
    return false;
  }
  mix->Init(MIX_INIT_OGG);
  if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    *error = SDL_GetError();
    mix->Quit();
    return false;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- AudioClip

AudioClip::AudioClip(std::string path, std::string file, bool stream)
    : path_(std::move(path)), file_(std::move(file)), stream_(stream), length_(FileLength(file_)) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path, bool stream) {
  auto& s = A();
  std::string key = std::string(stream ? "stream:" : "effect:") + std::string(path);
  if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
  std::string file = Resources::FileFor(path, ".ogg");
  if (file.empty()) file = Resources::FileFor(path, ".wav");
  if (file.empty()) {
    Log::Error("Audio clip '" + std::string(path) + "' not found");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(std::string(path), file, stream);
  s.cache.emplace(key, clip);
  s.clips.push_back(clip);
  return clip;
}

AudioClip::Decoded* AudioClip::Decode() {
  if (decoded_) return decoded_.get();
  if (decode_failed_ || !Device() || PendingFiles::Coming(file_)) return nullptr;
  if (length_ <= 0) length_ = FileLength(file_);  // the file came after the clip was made
  auto d = std::make_unique<Decoded>();
  if (stream_)
    d->music = Mix().LoadMUS(file_.c_str());
  else
    d->chunk = Mix().LoadWAV_RW(SDL_RWFromFile(file_.c_str(), "rb"), 1);
  if (!d->music && !d->chunk) {
    decode_failed_ = true;  // said once; the clip stays silent
    Log::Error("Audio clip '" + path_ + "' could not be decoded: " + SDL_GetError());
    return nullptr;
  }
  decoded_ = std::move(d);
  return decoded_.get();
}

void AudioClip::Release() { decoded_.reset(); }

// ---------------------------------------------------------------- AudioSource

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  if (!clip_) return;
  Stop();
  auto& s = A();
  s.played.push_back({clip_->path(), Time::frameCount, loop, clip_->stream()});
  playing_ = true;
  started_at_ = ClockFor(clip_);
  generation_ = s.generation;
  if (clip_->stream()) {
    // One stream at a time: whoever streamed before is stopped.
    if (AudioSource* prev = s.music_owner.get(); prev && prev != this) prev->playing_ = false;
    s.music_owner = Ref<AudioSource>(this);
  } else {
    std::erase_if(s.effects, [this](const Ref<AudioSource>& e) { return !e.get() || e.get() == this || !e->isPlaying(); });
    s.effects.push_back(Ref<AudioSource>(this));
  }
  if (s.mode == Mode::Opening && std::none_of(s.waiting.begin(), s.waiting.end(), [this](const auto& w) { return w.get() == this; }))
    s.waiting.push_back(Ref<AudioSource>(this));
  if (PendingFiles::Coming(clip_->file()) &&
      std::none_of(s.fetching.begin(), s.fetching.end(), [this](const auto& w) { return w.get() == this; }))
    s.fetching.push_back(Ref<AudioSource>(this));
  StartOnDevice(0);
}

void AudioSource::StartOnDevice(double at_seconds) {
  auto& s = A();
  AudioClip::Decoded* d = clip_->Decode();
  if (!d) return;
  int vol = int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME);
  if (d->music) {
    Mix().VolumeMusic(vol);
    if (Mix().PlayMusic(d->music, loop ? -1 : 1) != 0) {
      Log::Error("Audio: cannot play '" + clip_->path() + "'");
      return;
    }
    if (at_seconds > 0) Mix().SetMusicPosition(loop && clip_->length() > 0 ? std::fmod(at_seconds, double(clip_->length())) : at_seconds);
    PauseIfHeld(-1);  // a song started under a hold waits too
  } else {
    channel_ = Mix().PlayChannelTimed(-1, d->chunk, loop ? -1 : 0, -1);
    if (channel_ >= 0 && channel_ < kChannels) {
      Mix().Volume(channel_, vol);
      s.channel_owner[size_t(channel_)] = Ref<AudioSource>(this);
      PauseIfHeld(channel_);
    } else {
      channel_ = -1;  // every channel busy: this one is dropped
    }
  }
}

void AudioSource::Stop() {
  auto& s = A();
  if (playing_ && generation_ == s.generation && Device()) {
    if (clip_ && clip_->stream() && s.music_owner.get() == this)
      Mix().HaltMusic();
    else if (channel_ >= 0 && s.channel_owner[size_t(channel_)].get() == this)
      Mix().HaltChannel(channel_);
  }
  if (s.music_owner.get() == this) s.music_owner.reset();
  if (channel_ >= 0 && s.channel_owner[size_t(channel_)].get() == this) s.channel_owner[size_t(channel_)].reset();
  channel_ = -1;
  playing_ = false;
}

bool AudioSource::isPlaying() const {
  auto& s = A();
  if (!playing_ || !clip_ || generation_ != s.generation) return false;
  if (Device() && clip_->decoded_) {
    if (clip_->stream()) return s.music_owner.get() == this && Mix().PlayingMusic();
    return channel_ >= 0 && s.channel_owner[size_t(channel_)].get() == this && Mix().Playing(channel_);
  }
  // Silent: the clip plays for its length (forever when looping or when the length is unknown).
  if (loop || clip_->length() <= 0) return true;
  return ClockFor(clip_) - started_at_ < clip_->length();
}

double AudioSource::position() const {
  if (!isPlaying()) return 0;
  double at = ClockFor(clip_) - started_at_;
  if (loop && clip_->length() > 0) at = std::fmod(at, double(clip_->length()));
  return at;
}

void AudioSource::SetVolume(float v) {
  volume = v;
  if (!isPlaying() || !Device()) return;
  int vol = int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME);
  if (clip_->stream())
    Mix().VolumeMusic(vol);
  else if (channel_ >= 0)
    Mix().Volume(channel_, vol);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

// ---------------------------------------------------------------- Audio

namespace {

void StartOpening(Opener& o) {
  o.thread = std::thread([&o] {
    o.ok = OpenDevice(&o.error);
    o.done = true;
  });
}

// The end of an opening, on the main thread.
bool Opened(bool ok, const std::string& error) {
  auto& s = A();
  if (!ok) {
    if (!s.told_no_device) Log::Info("Audio: no sound device (" + error + "), running silent");
    s.told_no_device = true;
    s.mode = Mode::NoDevice;
    return false;
  }
  Mix().AllocateChannels(kChannels);
  s.mode = Mode::Device;
  return true;
}

}  // namespace

void Audio::FinishOpening() {
  auto& s = A();
  if (s.mode != Mode::Opening || !s.opener) return;
  std::unique_ptr<Opener> o = std::move(s.opener);
  if (o->thread.joinable())
    o->thread.join();
  else
    o->ok = OpenDevice(&o->error);  // asked for before its frames had passed: opened here
  // What has been playing silently (asked while still silent) goes on aloud, from where it
  // has got to.
  std::vector<AudioSource*> playing;
  for (const Ref<AudioSource>& ref : s.waiting)
    if (AudioSource* source = ref.get(); source && source->isPlaying()) playing.push_back(source);
  s.waiting.clear();
  if (!Opened(o->ok, o->error)) return;
  for (AudioSource* source : playing) source->StartOnDevice(ClockFor(source->clip_) - source->started_at_);
}

bool Audio::Open() {
  auto& s = A();
  FinishOpening();
  if (s.mode == Mode::Device) return true;
  std::string error;
  bool ok = OpenDevice(&error);
  return Opened(ok, error);
}

void Audio::OpenInBackground(int after_frames) {
  auto& s = A();
  if (s.mode == Mode::Device || s.mode == Mode::Opening) return;
  s.mode = Mode::Opening;
  s.opener = std::make_unique<Opener>();
  s.opener->frames_first = after_frames;
  if (after_frames <= 0) StartOpening(*s.opener);
}

void Audio::Poll() {
  auto& s = A();
  // What plays silently while its file is fetched goes on aloud once the file is here, from
  // where it has got to.
  std::erase_if(s.fetching, [&](const Ref<AudioSource>& ref) {
    AudioSource* source = ref.get();
    if (!source || !source->isPlaying() || !source->clip_) return true;
    if (PendingFiles::Coming(source->clip_->file())) return false;
    source->StartOnDevice(ClockFor(source->clip_) - source->started_at_);
    return true;
  });
  if (s.mode != Mode::Opening || !s.opener) return;
  Opener& o = *s.opener;
  if (!o.thread.joinable()) {
    // Each frame starts here: the helper starts at the first frame after the ones to pass.
    if (o.frames_first-- <= 0) StartOpening(o);
    return;
  }
  if (o.done) FinishOpening();
}

bool Audio::Opening() { return A().mode == Mode::Opening; }

void Audio::SetHeadless() {
  FinishOpening();
  if (Device()) Close();
  A().mode = Mode::Headless;
}

void Audio::Close() {
  auto& s = A();
  FinishOpening();
  if (!Device()) return;
  HaltEverything();
  for (auto& w : s.clips)
    if (auto c = w.lock()) c->Release();  // decoded data must go before the mixer closes
  s.clips.erase(std::remove_if(s.clips.begin(), s.clips.end(), [](const auto& w) { return w.expired(); }),
                s.clips.end());
  Mix().CloseAudio();
  Mix().Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s.mode = Mode::Unopened;
  ++s.generation;
}

bool Audio::HasDevice() { return Device(); }

void Audio::Pause(const std::string& reason) {
  A().pause_reasons.insert(reason);
  ApplyPauses();
}

void Audio::Resume(const std::string& reason) {
  A().pause_reasons.erase(reason);
  ApplyPauses();
}

bool Audio::Paused() { return !A().pause_reasons.empty(); }
const std::set<std::string>& Audio::PauseReasons() { return A().pause_reasons; }
bool Audio::MusicPaused() { return A().music_clock.paused; }

double Audio::Clock() { return A().sound_clock.Now(); }

const AudioSource* Audio::Song() {
  AudioSource* song = A().music_owner.get();
  return song && song->isPlaying() ? song : nullptr;
}

int Audio::EffectsPlaying() {
  auto& s = A();
  if (Paused()) return 0;
  int n = 0;
  for (const Ref<AudioSource>& e : s.effects)
    if (AudioSource* source = e.get(); source && source->isPlaying()) ++n;
  return n;
}

size_t Audio::ReleaseIdleClips() {
  auto& s = A();
  std::set<const AudioClip*> playing;
  if (const AudioSource* song = Song()) playing.insert(song->clip().get());
  for (const Ref<AudioSource>& e : s.effects)
    if (AudioSource* source = e.get(); source && source->isPlaying()) playing.insert(source->clip().get());
  for (const Ref<AudioSource>& owner : s.channel_owner)
    if (AudioSource* source = owner.get(); source && source->isPlaying()) playing.insert(source->clip().get());
  size_t bytes = 0;
  for (auto& w : s.clips) {
    std::shared_ptr<AudioClip> clip = w.lock();
    if (!clip || !clip->decoded_ || playing.count(clip.get())) continue;
    if (clip->decoded_->chunk) bytes += clip->decoded_->chunk->alen;
    clip->Release();
  }
  return bytes;
}
void Audio::HoldMusic(const std::string& reason, bool held) {
  auto& holds = A().music_holds;
  auto at = std::find(holds.begin(), holds.end(), reason);
  if (held == (at != holds.end())) return;
  if (held)
    holds.push_back(reason);
  else
    holds.erase(at);
  ApplyPauses();
}

std::vector<std::string> Audio::MusicHolds() { return A().music_holds; }

const std::vector<PlayRecord>& Audio::Played() { return A().played; }
void Audio::ClearPlayed() { A().played.clear(); }

void Audio::Reset() {
  auto& s = A();
  HaltEverything();
  ++s.generation;
  s.played.clear();
  s.cache.clear();
  s.clips.erase(std::remove_if(s.clips.begin(), s.clips.end(), [](const auto& w) { return w.expired(); }),
                s.clips.end());
  s.music_owner.reset();
  for (auto& o : s.channel_owner) o.reset();
  s.waiting.clear();
  s.effects.clear();
  s.pause_reasons.clear();
  s.music_holds.clear();
  ApplyPauses();  // the device plays again
  s.sound_clock = {};
  s.music_clock = {};
  s.fetching.clear();
}

}  // namespace zn

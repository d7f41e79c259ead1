#pragma once
// Sound on SDL_mixer. Effects are decoded into memory and mixed on channels; songs are streamed,
// and only one stream plays at a time. Without a device (headless runs, or none found) the game
// is silent and every play is recorded, so tests can see what would have sounded.
#include <cstdint>
#include <memory>
#include <string>
#include <set>
#include <string_view>
#include <vector>

#include "engine/core/object.h"

namespace zn {

class AudioClip {
 public:
  // "Audio/Select3" -> resources/Audio/Select3.ogg (or .wav). stream: a song, streamed while it
  // plays. A missing file gives nullptr and an error line. Cached by path and kind.
  static std::shared_ptr<AudioClip> Load(std::string_view path, bool stream = false);

  AudioClip(std::string path, std::string file, bool stream);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }
  bool stream() const { return stream_; }
  // Seconds, read from the file's headers; 0 when unknown.
  float length() const { return length_; }

 private:
  friend class AudioSource;
  friend class Audio;
  struct Decoded;
  Decoded* Decode();  // loads the samples (or opens the stream) on first use with a device
  void Release();

  std::string path_, file_;
  bool stream_ = false;
  float length_ = 0;
  bool decode_failed_ = false;
  std::unique_ptr<Decoded> decoded_;
};

class AudioSource : public Component {
 public:
  bool playOnAwake = true;  // plays whenever the component becomes enabled and active
  bool loop = false;
  float volume = 1;  // 0..1, read when playing starts (and by SetVolume)

  // A new clip stops the old one.
  void SetClip(std::shared_ptr<AudioClip> clip);
  void SetClip(std::string_view path, bool stream = false) { SetClip(AudioClip::Load(path, stream)); }
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetVolume(float v);

  // Starts the clip from its beginning (a playing source restarts).
  void Play();
  void Stop();
  // True from Play until the clip ends or is stopped, paused or not (see Audio::Pause).
  bool isPlaying() const;
  // Seconds into the clip (within one turn of a looping clip); 0 when not playing. The time the
  // sound is paused does not count.
  double position() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
 private:
  friend class Audio;
  void StartOnDevice(double at_seconds);
  std::shared_ptr<AudioClip> clip_;
  bool playing_ = false;
  int channel_ = -1;
  double started_at_ = 0;  // on the sound's clock (Audio::Clock)
  uint64_t generation_ = 0;
};

struct PlayRecord {
  std::string path;
  int64_t frame = 0;
  bool loop = false;
  bool stream = false;
};

class Audio {
 public:
  // Opens the sound device. Without one: false, one log line, silent from then on.
  static bool Open();
  // The same on a helper thread, so the first frame need not wait for it. The game is silent
  // until the device is there; Poll, once a frame, then takes over what is already playing.
  // With `after_frames`, the helper starts only once that many frames have begun, so that
  // they are made without it (its loading and probing of the sound system compete with the
  // first frame's for the processor and the process's memory map).
  static void OpenInBackground(int after_frames = 0);
  static void Poll();
  static bool Opening();
  // No device at all: silent, plays recorded (headless runs and tests).
  static void SetHeadless();
  static void Close();
  static bool HasDevice();

  // Holds every sound where it is, for `reason` (the app in the background, say): songs and
  // effects go on from there once no reason holds them any more. Reasons are independent (each
  // is taken back by its own Resume); a reason given twice is held once.
  static void Pause(const std::string& reason);
  static void Resume(const std::string& reason);
  static bool Paused();
  static const std::set<std::string>& PauseReasons();
  // Whether the song waits now: the whole sound is paused, or the music alone is held.
  static bool MusicPaused();
  // Unscaled seconds that have passed with the sound not paused: effects measure their
  // position by it, with a sound device or without (a song by its own, which stops too while
  // the music alone is held).
  static double Clock();
  // The song streaming now (paused or not), or null.
  static const AudioSource* Song();
  // Effects sounding now: started, not ended, and not paused.
  static int EffectsPlaying();
  // Lets go of the decoded sound of every clip that is not playing (it is decoded again when
  // next played). The bytes let go of.
  static size_t ReleaseIdleClips();
  // The music (the streamed song) waits while any reason holds it, a full-screen ad for one:
  // it pauses where it is and goes on from there once nothing holds it. Each reason holds on
  // its own; effects play on. (Pause holds the whole sound; the two compose.)
  static void HoldMusic(const std::string& reason, bool held);
  static std::vector<std::string> MusicHolds();

  static const std::vector<PlayRecord>& Played();
  static void ClearPlayed();
  // Stops everything and forgets the records, the cached clips and the pauses; the device stays
  // as it is.
  static void Reset();

 private:
  // Waits for an opening on the helper thread to end and takes its result.
  static void FinishOpening();
};

}  // namespace zn

#pragma once
// Sound on SDL_mixer. Effects are decoded into memory and mixed on channels; songs are streamed,
// and only one stream plays at a time. Without a device (headless runs, or none found) the game
// is silent and every play is recorded, so tests can see what would have sounded.
#include <cstdint>
#include <memory>
#include <string>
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
  bool isPlaying() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
 private:
  friend class Audio;
  void StartOnDevice(double at_seconds);
  std::shared_ptr<AudioClip> clip_;
  bool playing_ = false;
  int channel_ = -1;
  double started_at_ = 0;  // unscaled seconds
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

  // The music (the streamed song) waits while any reason holds it, a full-screen ad for one:
  // it pauses where it is and goes on from there once nothing holds it. Each reason holds on
  // its own; effects play on.
  static void HoldMusic(const std::string& reason, bool held);
  static std::vector<std::string> MusicHolds();

  static const std::vector<PlayRecord>& Played();
  static void ClearPlayed();
  // Stops everything and forgets the records and the cached clips; the device stays as it is.
  static void Reset();

 private:
  // Waits for an opening on the helper thread to end and takes its result.
  static void FinishOpening();
};

}  // namespace zn

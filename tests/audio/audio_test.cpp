// Audio without a device: what played is recorded; sources follow their objects' life cycle.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL.h>

#include "engine/audio/audio.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/resources/resources.h"
#include "engine/services/pending_files.h"

using namespace zn;
namespace fs = std::filesystem;

namespace {

// Builds tiny sound files byte by byte, then checks what the audio code records and reports as
// playing, first with no device and later on SDL's dummy one. The fixture writes the files to a
// temporary folder, makes it the resource root and resets the clock, log and play record that all
// tests share. Most tests build their sources inside a scene load, so that clips and flags are set
// before anything wakes, then move time on with Frames or call Play and Stop.
void Put32(std::string& s, uint32_t v) {
  // Lowest byte first, whatever the machine's own order: 44100 is 0xAC44 and comes out as 44 AC 00
  // 00.
  for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xff);
}
void Put16(std::string& s, uint16_t v) {
  s += char(v & 0xff);
  s += char(v >> 8);
}

// Mono 16-bit 44.1 kHz silence of the given length.
std::string Wav(float seconds) {
  // Two bytes a sample. The cast comes before the doubling, so the size is always a whole number
  // of samples: 0.25 s gives 11025 samples and 22050 bytes.
  uint32_t data = uint32_t(seconds * 44100) * 2;
  std::string s = "RIFF";
  // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the fmt chunk and 8 of the data
  // chunk's header make 36, then the samples.
  Put32(s, 36 + data);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);
  Put16(s, 1);
  Put32(s, 44100);
  // Bytes per second, 44100 samples of 2 bytes; it has to change together with the rate and the
  // sample size.
  Put32(s, 88200);
  Put16(s, 2);
  Put16(s, 16);
  s += "data";
  Put32(s, data);
  s += std::string(data, '\0');
  return s;
}

// Just the parts of an Ogg Vorbis stream that carry its length: the identification header
// (sample rate) and a last page whose granule position counts the samples.
std::string OggHeaders(uint32_t rate, uint64_t samples) {
  auto page = [](uint64_t granule, const std::string& body) {
    std::string p = "OggS";
    p += char(0);
    // Flag 2 marks the first page of a stream and 4 the last; a granule of zero is what tells them
    // apart here.
    p += char(granule ? 4 : 2);
    for (int i = 0; i < 8; ++i) p += char((granule >> (8 * i)) & 0xff);
    // Serial number, page number and checksum stay zero. That is enough for reading a length, but
    // a decoder that verifies checksums would not play these pages.
    p += std::string(12, '\0');
    p += char(1);
    // The body is one segment with its size in a single byte, so it must stay under 255 bytes.
    p += char(body.size());
    return p + body;
  };
  std::string id = "\x01vorbis";
  Put32(id, 0);
  id += char(2);
  Put32(id, rate);
  id += std::string(13, '\0');
  return page(0, id) + page(samples, std::string(20, 'x'));
}

struct Jukebox : Component {};

class AudioTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zn-audio-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Audio");
    std::ofstream(dir / "Audio/Select3.wav", std::ios::binary) << Wav(0.25f);
    std::ofstream(dir / "Audio/Dance0.ogg", std::ios::binary) << OggHeaders(44100, 44100 * 48);
    // A rate other than 44100 on purpose: 661500 samples are 30 s at 22050, while a reader that
    // assumed 44100 would report 15 s.
    std::ofstream(dir / "Audio/Dance1.ogg", std::ios::binary) << OggHeaders(22050, 22050 * 30);
    Resources::SetRoot(dir.string());
    SceneManager::ClearRegistry();
    Audio::SetHeadless();
    Audio::Reset();
    // Recorded plays carry a frame number, so the count has to start at zero for each test.
    Time::Reset();
    Log::Clear();
  }
  void TearDown() override {
    // The scene side goes first, while the clips' folder is still there, and the root is set back
    // before the folder is deleted.
    SceneManager::ClearRegistry();
    Audio::Reset();
    Time::Reset();
    Resources::SetRoot(ZANDRIMO_RESOURCES);
    fs::remove_all(dir);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Time::Advance(Time::kFixedStep);
      SceneManager::RunStartAndUpdate();
      SceneManager::EndOfFrame();
    }
  }
  // A scene whose objects are set up before they wake, as a scene file would.
  static void LoadWith(std::function<void()> build) {
    SceneManager::Register("T", std::move(build));
    ASSERT_TRUE(SceneManager::LoadImmediately("T"));
  }
  fs::path dir;
};

TEST_F(AudioTest, ClipsKnowTheirKindAndLengthAndMissingOnesAreReported) {
  auto effect = AudioClip::Load("Audio/Select3");
  ASSERT_TRUE(effect);
  EXPECT_FALSE(effect->stream());
  EXPECT_NEAR(effect->length(), 0.25f, 1e-4f);
  // A second load of the same path gives back the same clip object, not an equal copy.
  EXPECT_EQ(effect, AudioClip::Load("Audio/Select3"));
  auto song = AudioClip::Load("Audio/Dance0", true);
  ASSERT_TRUE(song);
  EXPECT_TRUE(song->stream());
  EXPECT_NEAR(song->length(), 48, 1e-3f);
  EXPECT_NEAR(AudioClip::Load("Audio/Dance1", true)->length(), 30, 1e-3f);
  EXPECT_EQ(Log::ErrorCount(), 0);
  EXPECT_EQ(AudioClip::Load("Audio/Select9"), nullptr);
  EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(AudioTest, HeadlessPlaysAreRecordedAndLastTheirLength) {
  AudioSource* once = nullptr;
  AudioSource* looped = nullptr;
  LoadWith([&] {
    auto* go = GameObject::Create("sounds");
    once = go->AddComponent<AudioSource>();
    // Playing on awake is the default, so it is switched off before the scene wakes; otherwise the
    // record would not be empty below.
    once->playOnAwake = false;
    once->SetClip("Audio/Select3");
    looped = go->AddComponent<AudioSource>();
    looped->playOnAwake = false;
    looped->loop = true;
    looped->SetClip("Audio/Select3");
  });
  EXPECT_TRUE(Audio::Played().empty());
  Frames(3);
  once->Play();
  looped->Play();
  ASSERT_EQ(Audio::Played().size(), 2u);
  EXPECT_EQ(Audio::Played()[0].path, "Audio/Select3");
  EXPECT_EQ(Audio::Played()[0].frame, 3);
  EXPECT_FALSE(Audio::Played()[0].loop);
  EXPECT_TRUE(Audio::Played()[1].loop);
  // 14 frames are about 0.233 s, still inside the 0.25 s clip, and two more make 0.267 s. The
  // exact end at frame 15 is stepped over, so rounding cannot decide the result.
  Frames(14);
  EXPECT_TRUE(once->isPlaying());
  Frames(2);  // past 0.25 s
  EXPECT_FALSE(once->isPlaying());
  // Two more seconds, eight times the clip's length, so only looping can keep it playing.
  Frames(120);
  EXPECT_TRUE(looped->isPlaying());
  looped->Stop();
  EXPECT_FALSE(looped->isPlaying());

  Audio::Reset();
  EXPECT_TRUE(Audio::Played().empty());
  // Reset empties the record but leaves the source usable: it plays again and becomes the first
  // entry.
  once->Play();
  EXPECT_EQ(Audio::Played().size(), 1u);
}

TEST_F(AudioTest, PlayOnAwakeFollowsActivationAndDisablingStops) {
  GameObject* menu = nullptr;
  AudioSource* music = nullptr;
  AudioSource* quiet = nullptr;
  LoadWith([&] {
    menu = GameObject::Create("MenuMusic");
    music = menu->AddComponent<AudioSource>();
    music->loop = true;
    music->SetClip("Audio/Dance0", true);
    auto* other = GameObject::Create("other");
    quiet = other->AddComponent<AudioSource>();
    quiet->playOnAwake = false;
    quiet->SetClip("Audio/Select3");
    auto* sleeper = GameObject::Create("sleeper");
    // This source keeps the default play on awake; only its object being inactive holds it back.
    sleeper->AddComponent<AudioSource>()->SetClip("Audio/Select3");
    sleeper->SetActive(false);
  });
  ASSERT_EQ(Audio::Played().size(), 1u);  // the sleeper waits, the quiet one was not asked
  EXPECT_EQ(Audio::Played()[0].path, "Audio/Dance0");
  EXPECT_TRUE(Audio::Played()[0].stream);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());

  menu->SetActive(false);
  EXPECT_FALSE(music->isPlaying());
  // Waking again starts the music anew and counts as a second play, not as the first one resumed.
  menu->SetActive(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Audio::Played().size(), 2u);
  music->SetEnabled(false);
  EXPECT_FALSE(music->isPlaying());
  music->SetEnabled(true);
  EXPECT_TRUE(music->isPlaying());

  // One play each from the scene load, the object's reactivation and the component's enabling.
  EXPECT_EQ(Audio::Played().size(), 3u);
  // Roots are in the order they were created: menu, other, sleeper.
  SceneManager::Active()->roots()[2]->SetActive(true);  // the sleeper wakes and plays
  ASSERT_EQ(Audio::Played().size(), 4u);
  EXPECT_EQ(Audio::Played()[3].path, "Audio/Select3");
}

TEST_F(AudioTest, OneStreamAtATimeWhileEffectsOverlap) {
  AudioSource *song_a = nullptr, *song_b = nullptr, *fx_a = nullptr, *fx_b = nullptr;
  LoadWith([&] {
    auto* go = GameObject::Create("music");
    // All four loop, so none can end by its own length: a source that reports silence was stopped
    // by another.
    for (AudioSource** s : {&song_a, &song_b, &fx_a, &fx_b}) {
      *s = go->AddComponent<AudioSource>();
      (*s)->playOnAwake = false;
      (*s)->loop = true;
    }
    song_a->SetClip("Audio/Dance0", true);
    song_b->SetClip("Audio/Dance1", true);
    fx_a->SetClip("Audio/Select3");
    fx_b->SetClip("Audio/Select3");
  });
  song_a->Play();
  fx_a->Play();
  song_b->Play();
  fx_b->Play();
  // The second song took the single stream from the first, while the effect started between them
  // was left alone.
  EXPECT_FALSE(song_a->isPlaying());
  EXPECT_TRUE(song_b->isPlaying());
  EXPECT_TRUE(fx_a->isPlaying());
  EXPECT_TRUE(fx_b->isPlaying());
  song_a->Stop();  // already stopped by the other song: leaves it alone
  EXPECT_TRUE(song_b->isPlaying());
}

TEST_F(AudioTest, NoDeviceMeansSilentOneLogLineAndStillRecorded) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(Audio::Open());
  EXPECT_FALSE(Audio::Open());
  ::unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(Audio::HasDevice());
  // Two failed openings, one line. It is logged once a process, so the count holds only if no
  // earlier test in this process has already caused it.
  EXPECT_EQ(Log::Lines().size(), 1u);
  EXPECT_EQ(Log::ErrorCount(), 0);
  AudioSource* s = nullptr;
  LoadWith([&] {
    s = GameObject::Create("fx")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->SetClip("Audio/Select3");
  });
  s->Play();
  EXPECT_EQ(Audio::Played().size(), 1u);
  EXPECT_TRUE(s->isPlaying());
  s->SetClip("Audio/Nowhere");  // missing: an error line, then nothing plays
  s->Play();
  EXPECT_EQ(Audio::Played().size(), 1u);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(Log::ErrorCount(), 1);
}

// The mixer path itself, on SDL's dummy output (no sound card needed).
TEST_F(AudioTest, WithADeviceEffectsAndStreamsPlayAndStop) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool opened = Audio::Open();
  ::unsetenv("SDL_AUDIODRIVER");
  if (!opened) GTEST_SKIP() << "no dummy audio driver";
  std::ofstream(dir / "Audio/Song.wav", std::ios::binary) << Wav(2);
  AudioSource *fx = nullptr, *song = nullptr;
  LoadWith([&] {
    auto* go = GameObject::Create("sounds");
    fx = go->AddComponent<AudioSource>();
    fx->playOnAwake = false;
    fx->loop = true;
    fx->SetClip("Audio/Select3");
    song = go->AddComponent<AudioSource>();
    song->loop = true;
    song->SetClip("Audio/Song", true);
  });
  EXPECT_TRUE(Audio::HasDevice());
  EXPECT_TRUE(song->isPlaying());
  fx->Play();
  EXPECT_TRUE(fx->isPlaying());
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  // Paused, the device holds the song and every effect, one started meanwhile too.
  fx->Play();
  SDL_Delay(2);  // the mixer marks a channel paused with the time, and 0 ms means not paused
  Audio::Pause("background");
  EXPECT_TRUE(Mix().PausedMusic());
  EXPECT_EQ(Mix().Paused(-1), 1);
  AudioSource* late = song->gameObject()->AddComponent<AudioSource>();
  late->SetClip("Audio/Select3");
  late->Play();
  EXPECT_EQ(Mix().Paused(-1), 2);
  EXPECT_TRUE(song->isPlaying());
  Audio::Resume("background");
  EXPECT_FALSE(Mix().PausedMusic());
  EXPECT_EQ(Mix().Paused(-1), 0);
  EXPECT_TRUE(fx->isPlaying());
  late->Stop();
  fx->Stop();
  song->gameObject()->SetActive(false);
  EXPECT_FALSE(song->isPlaying());
  EXPECT_EQ(Audio::Played().size(), 4u);
  EXPECT_EQ(Log::ErrorCount(), 0);
  SceneManager::UnloadActive();
  Audio::Close();
  EXPECT_FALSE(Audio::HasDevice());
}

// A song whose file is still being fetched plays silently, without an error line, and goes on
// aloud once the file is here.
TEST_F(AudioTest, ASongStillComingGoesOnAloudOnceItsFileIsHere) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool opened = Audio::Open();
  ::unsetenv("SDL_AUDIODRIVER");
  if (!opened) GTEST_SKIP() << "no dummy audio driver";
  const std::string file = (dir / "Audio/Late.wav").string();
  PendingFiles::Expect(file);
  AudioSource* song = nullptr;
  LoadWith([&] {
    song = GameObject::Create("sounds")->AddComponent<AudioSource>();
    song->loop = true;
    song->SetClip("Audio/Late", true);
  });
  ASSERT_NE(song->clip(), nullptr);
  EXPECT_TRUE(song->isPlaying());
  EXPECT_FALSE(Mix().PlayingMusic());
  Audio::Poll();
  EXPECT_FALSE(Mix().PlayingMusic());
  std::ofstream(file, std::ios::binary) << Wav(2);
  PendingFiles::Arrived(file);
  Audio::Poll();
  EXPECT_TRUE(Mix().PlayingMusic());
  EXPECT_GT(song->clip()->length(), 1.9f);
  EXPECT_EQ(Log::ErrorCount(), 0);
  SceneManager::UnloadActive();
  Audio::Close();
}

}  // namespace

namespace {

// Polls as a frame would until the background opening has ended.
void WaitForOpening() {
  // Gives up after 500 waits of 10 ms, about 5 s, so an opening that never ends fails the checks
  // instead of hanging the run.
  for (int i = 0; i < 500 && Audio::Opening(); ++i) {
    SDL_Delay(10);
    Audio::Poll();
  }
}

// Opened beside the first frames: what started playing meanwhile (a song that plays on awake)
// goes on aloud once the device is there; what stopped meanwhile stays quiet.
TEST_F(AudioTest, OpenedInTheBackgroundTakesOverWhatPlays) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Asked for before the scene loads, so that the sources start playing while there is no device
  // yet.
  Audio::OpenInBackground();
  std::ofstream(dir / "Audio/Song.wav", std::ios::binary) << Wav(2);
  AudioSource *song = nullptr, *stopped = nullptr;
  LoadWith([&] {
    auto* go = GameObject::Create("sounds");
    song = go->AddComponent<AudioSource>();
    song->loop = true;
    song->SetClip("Audio/Song", true);
    stopped = go->AddComponent<AudioSource>();
    stopped->loop = true;
    stopped->SetClip("Audio/Select3");
  });
  EXPECT_TRUE(song->isPlaying());  // silent for now, but playing
  stopped->Stop();
  // The driver variable stays set until the opening has ended, since the background work may read
  // it at any time before that.
  WaitForOpening();
  ::unsetenv("SDL_AUDIODRIVER");
  if (!Audio::HasDevice()) GTEST_SKIP() << "no dummy audio driver";
  EXPECT_TRUE(song->isPlaying());
  // The source already said it was playing without a device, so the mixer itself is asked whether
  // the song really reached it.
  EXPECT_TRUE(Mix().PlayingMusic());
  EXPECT_FALSE(stopped->isPlaying());
  // Channel -1 asks about all channels: the effect stopped during the opening must not be started
  // when the device arrives.
  EXPECT_EQ(Mix().Playing(-1), 0);
  EXPECT_EQ(Audio::Played().size(), 2u);  // each play recorded once
  SceneManager::UnloadActive();
  Audio::Close();
  EXPECT_FALSE(Audio::HasDevice());
}

// Opened only once the first frame has been made: nothing happens at that frame's start, the
// frame after it starts the opening, and what played on awake meanwhile then goes on aloud. A
// close asked for before then opens and closes at once, rather than leaving an opening behind.
TEST_F(AudioTest, OpenedAfterTheFirstFrameTakesOverWhatPlays) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  Audio::OpenInBackground(/*after_frames=*/1);
  std::ofstream(dir / "Audio/Song.wav", std::ios::binary) << Wav(2);
  AudioSource* song = nullptr;
  LoadWith([&] {
    song = GameObject::Create("song")->AddComponent<AudioSource>();
    song->loop = true;
    song->SetClip("Audio/Song", true);
  });
  Audio::Poll();  // the first frame
  SDL_Delay(150);  // longer than the dummy device takes to open
  Audio::Poll();  // as the first frame was made: not opened yet
  EXPECT_TRUE(Audio::Opening());
  EXPECT_FALSE(Audio::HasDevice());
  WaitForOpening();
  if (!Audio::HasDevice()) {
    ::unsetenv("SDL_AUDIODRIVER");
    GTEST_SKIP() << "no dummy audio driver";
  }
  EXPECT_TRUE(song->isPlaying());
  EXPECT_TRUE(Mix().PlayingMusic());
  SceneManager::UnloadActive();
  Audio::Close();
  Audio::OpenInBackground(/*after_frames=*/1);
  Audio::Close();
  ::unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(Audio::Opening());
  EXPECT_FALSE(Audio::HasDevice());
  EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(AudioTest, NoDeviceFoundInTheBackgroundMeansSilent) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Audio::OpenInBackground();
  Audio::OpenInBackground();  // already opening: nothing more
  WaitForOpening();
  ::unsetenv("SDL_AUDIODRIVER");
  EXPECT_FALSE(Audio::Opening());
  EXPECT_FALSE(Audio::HasDevice());
  EXPECT_LE(Log::Lines().size(), 1u);  // said once a process (an earlier test may have said it)
  // A machine without sound is a normal case, so it may leave a log line but never an error.
  EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace

namespace {

// Paused, for whatever reasons, every sound keeps its place; the reasons lift one by one.
TEST_F(AudioTest, PausedSoundsKeepTheirPlaceUntilEveryReasonIsLifted) {
  AudioSource* song = nullptr;
  AudioSource* effect = nullptr;
  LoadWith([&] {
    auto* go = GameObject::Create("sounds");
    song = go->AddComponent<AudioSource>();
    song->loop = true;
    song->SetClip("Audio/Dance1", true);  // 30 s
    effect = go->AddComponent<AudioSource>();
    effect->playOnAwake = false;
    effect->SetClip("Audio/Select3");  // 0.25 s
  });
  EXPECT_EQ(Audio::Song(), song);
  Frames(60);
  effect->Play();
  Frames(6);
  EXPECT_EQ(Audio::EffectsPlaying(), 1);
  double at = song->position();
  EXPECT_NEAR(at, 66 * Time::kFixedStep, 1e-6);
  Audio::Pause("background");
  Audio::Pause("ad");
  Audio::Pause("ad");
  Frames(600);
  EXPECT_TRUE(Audio::Paused());
  EXPECT_EQ(song->position(), at);
  EXPECT_TRUE(effect->isPlaying());  // held, not over
  EXPECT_EQ(Audio::EffectsPlaying(), 0);
  Audio::Resume("ad");
  Audio::Resume("nobody");  // a reason never given lifts nothing
  Frames(60);
  EXPECT_EQ(song->position(), at);
  Audio::Resume("background");
  EXPECT_FALSE(Audio::Paused());
  EXPECT_EQ(Audio::EffectsPlaying(), 1);
  Frames(9);  // the effect's last 0.15 s
  EXPECT_FALSE(effect->isPlaying());
  Frames(51);
  EXPECT_NEAR(song->position(), at + 1, 1e-6);
  // A sound started while paused waits with the others.
  Audio::Pause("ad");
  effect->Play();
  Frames(60);
  EXPECT_TRUE(effect->isPlaying());
  Audio::Resume("ad");
  // The music alone held (a full-screen ad's sound plays): the song waits, effects go on.
  at = song->position();
  Audio::HoldMusic("full-screen ad", true);
  EXPECT_TRUE(Audio::MusicPaused());
  EXPECT_FALSE(Audio::Paused());
  effect->Play();
  Frames(6);
  EXPECT_EQ(Audio::EffectsPlaying(), 1);
  Frames(24);
  EXPECT_EQ(song->position(), at);
  EXPECT_FALSE(effect->isPlaying());  // its 0.25 s went by
  Audio::Pause("background");  // and the whole sound on top of it
  Audio::HoldMusic("full-screen ad", false);
  Frames(30);
  EXPECT_EQ(song->position(), at);
  Audio::Resume("background");
  Frames(30);
  EXPECT_NEAR(song->position(), at + 0.5, 1e-6);
  // Around the loop: the position stays within the song.
  Audio::Reset();
  EXPECT_FALSE(Audio::Paused());
  song->Play();
  Frames(60 * 31);
  EXPECT_NEAR(song->position(), 1, 1e-3);
}

}  // namespace

// Each reason holds the music on its own: it goes on only once the last one lets go.
TEST_F(AudioTest, MusicWaitsWhileAnyReasonHoldsIt) {
  using V = std::vector<std::string>;
  zn::Audio::HoldMusic("full-screen ad", true);
  zn::Audio::HoldMusic("full-screen ad", true);  // the same reason twice is one hold
  zn::Audio::HoldMusic("background", true);
  EXPECT_EQ(zn::Audio::MusicHolds(), (V{"full-screen ad", "background"}));
  zn::Audio::HoldMusic("full-screen ad", false);
  EXPECT_EQ(zn::Audio::MusicHolds(), V{"background"});
  zn::Audio::HoldMusic("never held", false);
  zn::Audio::HoldMusic("background", false);
  EXPECT_TRUE(zn::Audio::MusicHolds().empty());
  zn::Audio::HoldMusic("full-screen ad", true);
  zn::Audio::Reset();
  EXPECT_TRUE(zn::Audio::MusicHolds().empty()) << "a new process starts with nothing held";
}

#pragma once
// The dance as an animated picture: one loop of the moves recorded at 360 × 640, 15 frames a
// second, then encoded into a GIF in the Pictures folder on a helper thread while the dance
// plays on. One export at a time, for the whole process: leaving the dance while it encodes
// still writes the picture.
#include <memory>
#include <string>
#include <vector>

#include "engine/share/gif_writer.h"

namespace game {

struct DanceExport {
  enum class State { Idle, Recording, Encoding, Done, Failed };
  static constexpr int kWidth = 360, kHeight = 640;
  static constexpr int kFps = 15;

  static State state();  // a finished encoding is noticed here
  static const char* StateName(State s);
  // 0..1 through the present stage (recording or encoding).
  static float progress();
  // The picture written last, and what a GIF reader found in it.
  static const std::string& file();
  static const zn::GifInfo& info();
  static const std::string& error();

  // Recording: `frames` frames will follow (from Idle, Done or Failed only).
  static bool BeginRecording(int frames);
  // The dance drawn now, as a frame (0xAARRGGBB pixels at kWidth × kHeight, rows unpadded).
  static void AddFrame(std::vector<uint32_t> pixels);
  static int framesRecorded();
  static int framesWanted();
  // The last frame recorded again, for a frame the dance skipped (a slow machine).
  static void RepeatFrame();
  // All frames are in: the encoding starts. `first` is the frame the picture opens with.
  static void FinishRecording(int first);
  // The recording ends without a picture (the dance was left).
  static void Abandon();
  // A new process: any encoding stops, nothing is kept.
  static void Reset();
};

}  // namespace game

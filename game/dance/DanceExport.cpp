/*
 * Collects the frames of one dance in memory and has a job encode them into a GIF file.
 * BeginRecording opens a recording, AddFrame and RepeatFrame fill it up to the wanted count, and
 * FinishRecording hands it to the job. All calls share one static ExportState, and its state
 * decides which of them have an effect. The end of the encoding is noticed only when state() is
 * called, so a caller must keep asking.
 */
#include "game/dance/DanceExport.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/share/share_sheet.h"

namespace game {

namespace {

struct ExportState {
  DanceExport::State state = DanceExport::State::Idle;
  zn::GifMovie movie;
  int wanted = 0;
  std::unique_ptr<zn::GifExportJob> job;
  std::string file, error;
  zn::GifInfo info;
};

ExportState& E() {
  static ExportState s;
  return s;
}

void Fail(const std::string& why) {
  E().state = DanceExport::State::Failed;
  E().error = why;
  zn::Log::Error("Dance picture: " + why);
}

}  // namespace

DanceExport::State DanceExport::state() {
  ExportState& e = E();
  // The first call after the job ends collects the result and drops the job, so the outcome is
  // logged once.
  if (e.state == State::Encoding && e.job && e.job->finished()) {
    e.job->Wait();
    if (e.job->succeeded()) {
      e.state = State::Done;
      e.file = e.job->path();
      e.info = e.job->info();
      zn::Log::Info("Dance picture: " + e.file + " written, " + std::to_string(e.info.frames) + " frames of " +
                    std::to_string(e.info.width) + " x " + std::to_string(e.info.height) + ", " +
                    std::to_string(e.job->bytes() / 1024) + " KB in " + std::to_string(int(e.job->seconds() * 1000)) +
                    " ms");
    } else {
      Fail("could not be written: " + e.job->error());
    }
    e.job.reset();
  }
  return e.state;
}

const char* DanceExport::StateName(State s) {
  switch (s) {
    case State::Idle: return "idle";
    case State::Recording: return "recording";
    case State::Encoding: return "encoding";
    case State::Done: return "done";
    case State::Failed: return "failed";
  }
  return "idle";
}

float DanceExport::progress() {
  ExportState& e = E();
  // Asking through state() lets a progress query complete a finished job too. While recording, 30
  // frames of 120 wanted give 0.25.
  switch (state()) {
    case State::Recording: return e.wanted > 0 ? float(e.movie.frames.size()) / float(e.wanted) : 0.f;
    case State::Encoding: return e.job ? e.job->progress() : 0.f;
    case State::Done: return 1;
    default: return 0;
  }
}

const std::string& DanceExport::file() { return E().file; }
const zn::GifInfo& DanceExport::info() { return E().info; }
const std::string& DanceExport::error() { return E().error; }
int DanceExport::framesRecorded() { return int(E().movie.frames.size()); }
int DanceExport::framesWanted() { return E().wanted; }

bool DanceExport::BeginRecording(int frames) {
  State s = state();
  // A new recording may follow Done or Failed, but not interrupt one that is recording or
  // encoding.
  if (s == State::Recording || s == State::Encoding || frames <= 0) return false;
  ExportState& e = E();
  e.movie = {};
  e.movie.width = kWidth;
  e.movie.height = kHeight;
  e.movie.fps = kFps;
  e.movie.frames.reserve(size_t(frames));
  e.wanted = frames;
  // Only the error is cleared; file and info keep describing the last written picture until
  // another succeeds or Reset runs.
  e.error.clear();
  e.state = State::Recording;
  zn::Log::Info("Dance picture: recording " + std::to_string(frames) + " frames");
  return true;
}

void DanceExport::AddFrame(std::vector<uint32_t> pixels) {
  ExportState& e = E();
  if (e.state != State::Recording || int(e.movie.frames.size()) >= e.wanted) return;
  // One frame of the wrong size ends the whole recording. Later frames are then ignored, because
  // the state is Failed.
  if (pixels.size() != size_t(kWidth) * kHeight) {
    Fail("a frame of the dance could not be drawn");
    e.movie = {};
    return;
  }
  e.movie.frames.push_back(std::move(pixels));
}

// Adds a copy of the last frame, which fills a time step without a new drawing. With no frame yet
// there is nothing to repeat, so the call does nothing.
void DanceExport::RepeatFrame() {
  ExportState& e = E();
  if (e.state != State::Recording || e.movie.frames.empty() || int(e.movie.frames.size()) >= e.wanted) return;
  e.movie.frames.push_back(e.movie.frames.back());
}

void DanceExport::FinishRecording(int first) {
  ExportState& e = E();
  if (e.state != State::Recording) return;
  auto& frames = e.movie.frames;
  if (frames.empty()) {
    Fail("nothing was recorded");
    return;
  }
  // Makes frame `first` the opening one without losing any: frames 0 1 2 3 4 with first 2 become 2
  // 3 4 0 1. The clamp turns a 9 into 4 here, and it needs the empty check above, since its upper
  // bound would otherwise be -1.
  std::rotate(frames.begin(), frames.begin() + std::clamp(first, 0, int(frames.size()) - 1), frames.end());
  std::string path = zn::ShareSheet::NewPicturePath("Zandrimo", ".gif");
  if (path.empty()) {
    Fail("there is no Pictures folder to write to");
    e.movie = {};
    return;
  }
  e.state = State::Encoding;
  e.job = std::make_unique<zn::GifExportJob>(std::move(e.movie), path);
  // The frames now belong to the job. Assigning an empty movie gives the moved-from one a known
  // state, so framesRecorded returns 0 from here on.
  e.movie = {};
}

void DanceExport::Abandon() {
  ExportState& e = E();
  // Only a recording is dropped; an encoding under way goes on to its end.
  if (e.state != State::Recording) return;
  zn::Log::Info("Dance picture: the dance was left; recording dropped");
  e.movie = {};
  e.wanted = 0;
  e.state = State::Idle;
}

void DanceExport::Reset() {
  ExportState& e = E();
  e.job.reset();  // stops an encoding and waits for its thread
  // Back to Idle, with the file, info and error of earlier pictures forgotten as well.
  e = ExportState();
}

}  // namespace game

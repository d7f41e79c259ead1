#pragma once
// The dance clips: looping keyframe clips for one character object (its direct children by
// layer name, and "" for the object itself), in time with the 120-beats-a-minute songs.
#include <filesystem>
#include <string>
#include <vector>

namespace assets::sound {

struct Key {
  double t;
  std::vector<double> v;
};

struct ClipTrack {
  std::string path;      // a direct child's name, or "" for the character object
  std::string property;  // "position", "rotation" or "scale"
  std::string interp;    // "linear" or "smooth"
  std::vector<Key> keys;
};

struct Clip {
  std::string name;  // file name under Animation/, without ".json"
  double length;     // seconds, a whole number of beats
  std::vector<ClipTrack> tracks;
};

// Idle, Dance1 … Dance5.
std::vector<Clip> DanceClips();

// Writes every clip as Animation/<name>.json under `dir`. Returns an error, or empty.
std::string WriteDances(const std::filesystem::path& dir);

}  // namespace assets::sound

#pragma once
// Loudness as listeners hear it (ITU-R BS.1770 / EBU R128): K-weighted, gated integrated
// loudness in LUFS, and the true peak (the peak between samples too, found by 4× oversampling).
// Every song is brought to one loudness with these, so none is louder than another in the game.
#include <cstddef>
#include <vector>

namespace assets::sound {

// Integrated loudness of one or two channels at `rate` Hz; a looping sound is measured as it
// plays round (the filters run over it once before the measured pass). -70 or below: silence.
double IntegratedLufs(const std::vector<const float*>& channels, size_t frames, double rate, bool loops);
// The true peak of the channels, linear.
double TruePeak(const std::vector<const float*>& channels, size_t frames);

inline constexpr double kSongLufs = -16.0;       // every song's loudness
inline constexpr double kSongTruePeakDb = -1.0;  // and its ceiling, dBTP

}  // namespace assets::sound

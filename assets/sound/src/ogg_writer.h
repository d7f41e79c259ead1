#pragma once
// Encodes a buffer as an Ogg Vorbis file.
#include <filesystem>
#include <string>

#include "synth/buffer.h"

namespace assets::sound {

// Writes `audio` to `path` (through a temporary file renamed into place, so a reader never
// sees half a file). `quality` is Vorbis's -0.1 … 1.0 scale. Returns an error message, or
// an empty string on success.
std::string WriteOgg(const std::filesystem::path& path, const Buffer& audio, float quality);

}  // namespace assets::sound

#pragma once
// Whole-file writes that never leave half a file behind.
#include <string>
#include <string_view>

namespace zn {

// Writes `data` to `path` so that a reader, or a crash at any moment, sees the old file or the
// new one and never a part of either: a fresh temporary in the same folder (created exclusively,
// so never through a planted link), written, flushed to the disk, renamed over `path`, then the
// folder flushed. False with the reason in `error` when anything fails; the old file is then
// untouched and no temporary is left.
bool WriteFileAtomically(const std::string& path, std::string_view data, std::string* error = nullptr);

}  // namespace zn

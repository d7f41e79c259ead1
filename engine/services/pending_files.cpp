/*
 * Keeps one table, shared by the whole process, of files still on their way, keyed by normalised
 * path with the size told for each. Expect adds or replaces an entry, Arrived removes it, and the
 * queries answer from what is left.
 */
#include "engine/services/pending_files.h"

#include <filesystem>
#include <map>
#include <utility>

namespace zn {
namespace {

std::map<std::string, std::pair<int, int>, std::less<>>& Files() {
  static std::map<std::string, std::pair<int, int>, std::less<>> files;
  return files;
}

// "/bin/../share/a.png" and "/share/a.png" are one file.
std::string Key(const std::string& file) { return std::filesystem::path(file).lexically_normal().string(); }

}  // namespace

void PendingFiles::Expect(const std::string& file, int w, int h) { Files()[Key(file)] = {w, h}; }
void PendingFiles::Arrived(const std::string& file) {
  // With nothing expected, the path is not even normalised.
  if (!Files().empty()) Files().erase(Key(file));
}
bool PendingFiles::Coming(const std::string& file) { return !Files().empty() && Files().count(Key(file)) != 0; }

bool PendingFiles::PictureSize(const std::string& file, int* w, int* h) {
  if (Files().empty()) return false;
  auto it = Files().find(Key(file));
  // A file expected as 0 × 0 is coming but has no picture size; w and h are then left unwritten.
  if (it == Files().end() || it->second.first <= 0 || it->second.second <= 0) return false;
  *w = it->second.first;
  *h = it->second.second;
  return true;
}

size_t PendingFiles::Count() { return Files().size(); }
void PendingFiles::Clear() { Files().clear(); }

}  // namespace zn

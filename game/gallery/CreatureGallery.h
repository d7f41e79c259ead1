#pragma once
// "My creatures": the creatures the child kept, one JSON file and one thumbnail PNG each in the
// folder "creatures" of the data folder, every file written whole or not at all. A damaged or
// foreign file in the folder is skipped with a log line and never stops the gallery. Nothing
// here touches the settings store.
#include <optional>
#include <string>
#include <vector>

#include "game/gallery/Creature.h"

namespace game {

class CreatureGallery {
 public:
  static constexpr int kMaxCreatures = 60;
  static constexpr size_t kMaxFileBytes = 64 * 1024;
  static constexpr size_t kMaxThumbnailBytes = 4 << 20;  // a 300 × 330 picture is far smaller

  // The gallery of the data folder in use (read on first use, and again when the folder changes).
  static CreatureGallery& Process();
  // Forgets what was read: the next Process() reads the folder again (a new process).
  static void ForgetProcess();

  // Reads `folder` (which need not exist yet).
  void Open(const std::string& folder);
  const std::string& folder() const { return folder_; }

  // Newest first.
  const std::vector<Creature>& creatures() const { return creatures_; }
  int count() const { return int(creatures_.size()); }
  bool Full() const { return count() >= kMaxCreatures; }
  const Creature* Find(const std::string& id) const;
  // A kept creature that looks like `c` (the same parts, places, sizes, mirrors, turns and colours).
  const Creature* FindSameLook(const Creature& c) const;
  std::string ThumbnailPath(const std::string& id) const;

  // Keeps `c` as a new creature with a fresh name and the newest place, with its thumbnail (PNG
  // file contents; none when empty). The creature as kept, or nullopt when the gallery is full
  // or the files could not be written (logged; nothing half-written is left).
  std::optional<Creature> Add(Creature c, const std::string& thumbnail_png);
  // Writes a kept creature again under its id (a new dance, background or thumbnail).
  bool Update(const Creature& c, const std::string& thumbnail_png);
  // A new name for the creature; the new name, or nullopt when it could not be written.
  std::optional<std::string> Rename(const std::string& id);
  // Deletes the creature's files. False when its record could not be removed.
  bool Remove(const std::string& id);

 private:
  bool FolderUsable() const;
  int64_t NextOrder() const;
  int64_t Renumber();
  void ReadCreature(const std::string& file_name);
  std::string JsonPath(const std::string& id) const;
  std::string NewId(int64_t order) const;
  bool Write(const Creature& c, const std::string& thumbnail_png);
  void Sort();

  std::string folder_;
  bool folder_usable_ = true;
  std::vector<Creature> creatures_;
};

}  // namespace game

#pragma once
// The persistent key-value store: 32-bit integers and texts by key, written as a whole by an
// explicit Save. Save is atomic (temporary file, flush, fsync, rename, fsync of the folder), so
// a crash leaves either the old or the new file. A damaged file is set aside beside the store
// with one error line, and the store starts empty. A file that exists but cannot be read is
// never overwritten: the store starts empty and refuses to save for the rest of the run.
//
// Saves that fail are remembered as the store's trouble, so the game can tell the player once;
// the next Save tries again (unless the store may not write at all).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// Why the store's changes are not reaching the disk.
enum class SaveTrouble {
  None,
  WriteFailed,  // the last save failed (a full or read-only disk, a vanished folder)
  Unreadable,   // the file exists but could not be read; it is kept as it is, unsaved over
  FolderInUse,  // another process owns the data folder
};

class SettingsStore {
 public:
  static constexpr size_t kMaxFileBytes = 1 << 20;
  static constexpr size_t kMaxEntries = 4096;
  static constexpr size_t kMaxKeyBytes = 256;
  static constexpr size_t kMaxTextBytes = 1 << 16;

  // The store of this process (used by the game); tests may make their own.
  static SettingsStore& Process();

  // Reads `path`. Missing file: empty store. Damaged file (or not a regular file): renamed
  // aside, logged, empty store. A value of the wrong type (a text where an integer belongs, an
  // integer beyond 32 bits) is dropped alone, with one error line for all of them. Unreadable file: kept untouched, logged, empty store that never
  // saves.
  void Open(const std::string& path);
  const std::string& path() const { return path_; }

  bool HasKey(std::string_view key) const;
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  std::string GetString(std::string_view key, const std::string& fallback = {}) const;
  void SetInt(std::string_view key, int32_t value);
  void SetString(std::string_view key, std::string value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the whole store. False (and an error line) when it could not be written. Inside a
  // SaveGroup it only marks the store for the group's one write.
  bool Save();
  // Called after each save that reached the file: a platform whose files live in memory (the
  // browser) copies them to its lasting storage there.
  void SetOnSaved(std::function<void()> on_saved) { on_saved_ = std::move(on_saved); }

  bool HasInt(std::string_view key) const { return c_.ints.find(key) != c_.ints.end(); }
  bool HasString(std::string_view key) const { return c_.texts.find(key) != c_.texts.end(); }

  // The store may not write for the rest of this process, whatever it opens next (another
  // process owns the data folder). None lifts it.
  void RefuseSaves(SaveTrouble why);
  SaveTrouble trouble() const { return trouble_; }
  // The trouble the player has not been told of yet: returned once, then None until saving
  // has worked again and failed anew.
  SaveTrouble TakeUnannouncedTrouble();
  // Files written since Open.
  int writes() const { return writes_; }
  // Changes made since the last save that reached the file (one that failed leaves them).
  bool HasUnsavedChanges() const { return ToJson() != saved_json_; }

  // The contents as they were last read or saved (what is on disk), as JSON text.
  std::string SavedJson() const { return saved_json_; }
  std::string ToJson() const;

  // Parses file contents. nullopt with a reason when they are not a valid store.
  struct Contents {
    std::map<std::string, int32_t, std::less<>> ints;
    std::map<std::string, std::string, std::less<>> texts;
    // Entries left out for a value of the wrong type: "key: why".
    std::vector<std::string> dropped;
  };
  static std::optional<Contents> Parse(std::string_view text, std::string* why = nullptr);
  static std::string Serialize(const Contents& c);

  const Contents& contents() const { return c_; }

 private:
  friend class SaveGroup;
  void SetTrouble(SaveTrouble t);
  bool Write();

  std::string path_;
  Contents c_;
  std::string saved_json_ = "{}";
  std::function<void()> on_saved_;
  SaveTrouble trouble_ = SaveTrouble::None;
  bool trouble_announced_ = false;
  bool refuse_saves_ = false;                      // this file: it could not be read
  SaveTrouble refused_for_good_ = SaveTrouble::None;  // this process: RefuseSaves
  int writes_ = 0;
  int group_depth_ = 0;
  bool group_save_wanted_ = false;
};

// The saves of one player action as one write: while a group is open, Save only marks the
// store; the outermost group's end writes once. A purchase that spends coins and lifts a lock
// is then on disk whole or not at all.
class SaveGroup {
 public:
  explicit SaveGroup(SettingsStore& store);
  ~SaveGroup();
  SaveGroup(const SaveGroup&) = delete;
  SaveGroup& operator=(const SaveGroup&) = delete;

 private:
  SettingsStore& store_;
};

}  // namespace zn

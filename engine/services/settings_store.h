#pragma once
// The persistent key-value store: 32-bit integers and texts by key, written as a whole by an
// explicit Save. Save is atomic (temporary file, flush, fsync, rename, fsync of the folder), so
// a crash leaves either the old or the new file. A damaged file is set aside beside the store
// with one error line, and the store starts empty.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace zn {

class SettingsStore {
 public:
  static constexpr size_t kMaxFileBytes = 1 << 20;
  static constexpr size_t kMaxEntries = 4096;
  static constexpr size_t kMaxKeyBytes = 256;
  static constexpr size_t kMaxTextBytes = 1 << 16;

  // The store of this process (used by the game); tests may make their own.
  static SettingsStore& Process();

  // Reads `path`. Missing file: empty store. Damaged file: renamed aside, logged, empty store.
  void Open(const std::string& path);
  const std::string& path() const { return path_; }

  bool HasKey(std::string_view key) const;
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  std::string GetString(std::string_view key, const std::string& fallback = {}) const;
  void SetInt(std::string_view key, int32_t value);
  void SetString(std::string_view key, std::string value);
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes the whole store. False (and an error line) when it could not be written.
  bool Save();
  // Called after each save that reached the file: a platform whose files live in memory (the
  // browser) copies them to its lasting storage there.
  void SetOnSaved(std::function<void()> on_saved) { on_saved_ = std::move(on_saved); }

  // The contents as they were last read or saved (what is on disk), as JSON text.
  std::string SavedJson() const { return saved_json_; }
  std::string ToJson() const;

  // Parses file contents. nullopt with a reason when they are not a valid store.
  struct Contents {
    std::map<std::string, int32_t, std::less<>> ints;
    std::map<std::string, std::string, std::less<>> texts;
  };
  static std::optional<Contents> Parse(std::string_view text, std::string* why = nullptr);
  static std::string Serialize(const Contents& c);

  const Contents& contents() const { return c_; }

 private:
  std::string path_;
  Contents c_;
  std::string saved_json_ = "{}";
  std::function<void()> on_saved_;
};

}  // namespace zn

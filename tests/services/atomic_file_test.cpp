// Whole-file writes: the new contents or the old, never a part, and never through a link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/safe_file.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Folder {
  fs::path dir = fs::temp_directory_path() / ("zn-atomic-" + std::to_string(getpid()));
  Folder() {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Folder() { fs::remove_all(dir); }
  size_t Entries() const { return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
};

}  // namespace

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporary) {
  Folder f;
  fs::path file = f.dir / "creature.json";
  ASSERT_TRUE(zn::WriteFileAtomically(file.string(), "first"));
  ASSERT_TRUE(zn::WriteFileAtomically(file.string(), std::string(100000, 'x')));
  EXPECT_EQ(Read(file), std::string(100000, 'x'));
  ASSERT_TRUE(zn::WriteFileAtomically(file.string(), ""));
  EXPECT_EQ(Read(file), "");
  EXPECT_EQ(f.Entries(), 1u);
}

TEST(AtomicFile, ALinkPlantedAtTheNameIsReplacedNotWrittenThrough) {
  Folder f;
  fs::path target = f.dir / "elsewhere.txt";
  std::ofstream(target) << "keep me";
  fs::path file = f.dir / "picture.gif";
  fs::create_symlink(target, file);
  ASSERT_TRUE(zn::WriteFileAtomically(file.string(), "new"));
  EXPECT_EQ(Read(target), "keep me");
  EXPECT_FALSE(fs::is_symlink(file));
  EXPECT_EQ(Read(file), "new");
}

TEST(AtomicFile, FailuresAreReportedAndTheOldFileStays) {
  Folder f;
  std::string why;
  EXPECT_FALSE(zn::WriteFileAtomically((f.dir / "missing" / "a.json").string(), "x", &why));
  EXPECT_NE(why.find("missing"), std::string::npos) << why;
  EXPECT_FALSE(zn::WriteFileAtomically((f.dir / "").string(), "x", &why));

  // A folder that cannot be written: the old file is kept as it was.
  fs::path file = f.dir / "old.json";
  std::ofstream(file) << "old";
  ::chmod(f.dir.c_str(), 0555);
  bool wrote = zn::WriteFileAtomically(file.string(), "new", &why);
  ::chmod(f.dir.c_str(), 0755);
  if (::geteuid() != 0) {  // root writes anywhere
    EXPECT_FALSE(wrote);
    EXPECT_EQ(Read(file), "old");
  }
  EXPECT_EQ(f.Entries(), 1u);
}

// A write killed between creating its temporary and the rename leaves "<file>.tmp-<pid>-<n>";
// the next start of the folder's owner clears those of other processes and nothing else.
TEST(AtomicFile, LeftoverTemporariesOfOtherProcessesAreRemovedAndNothingElse) {
  Folder f;
  const std::string mine = ".tmp-" + std::to_string(getpid()) + "-1";
  for (const std::string& name : std::vector<std::string>{"settings.json.tmp-999999-3", "creature-2.json.tmp-12-40", "settings.json",
                                  "settings.json" + mine, "notes.tmp-12", "a.tmp-x-1", "a.tmp-1-", "b.tmp-1-2x"})
    std::ofstream(f.dir / name) << "x";
  fs::create_directories(f.dir / "folder.tmp-5-5");
  std::vector<std::string> removed = zn::RemoveLeftoverTemporaries(f.dir.string());
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, (std::vector<std::string>{"creature-2.json.tmp-12-40", "settings.json.tmp-999999-3"}));
  for (const std::string& kept : std::vector<std::string>{"settings.json", "settings.json" + mine, "notes.tmp-12", "a.tmp-x-1", "a.tmp-1-",
                                  "b.tmp-1-2x", "folder.tmp-5-5"})
    EXPECT_TRUE(fs::exists(f.dir / kept)) << kept;
  EXPECT_TRUE(zn::RemoveLeftoverTemporaries((f.dir / "missing").string()).empty());

  // The temporary of a write of this process has the name the sweep knows.
  EXPECT_TRUE(zn::IsWriteTemporary("creature-1.png.tmp-77-1"));
  EXPECT_FALSE(zn::IsWriteTemporary("creature-1.png"));
}

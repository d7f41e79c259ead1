// The data folder on a hostile machine: planted links, a folder others may write, a second game
// on the same folder, a full disk. The game never writes where it should not, never loses what
// is stored, and says what is wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/application.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
  int code;
  std::string err;
};

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

class DataFolder : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::FreshTestFolder("folder");
    fs::create_directories(data());
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path data() const { return dir_ / "data"; }
  // Plays `script` headless on the data folder; `prefix` goes before the game on the command line.
  RunResult Play(const std::string& script, const std::string& prefix = "", const fs::path& out = {},
                 const std::string& options = "") {
    std::ofstream(dir_ / "s.scn") << script;
    std::string cmd = prefix + " " + ZANDRIMO_GAME + " --headless --seed 1 " + options + " --script " +
                      (dir_ / "s.scn").string() +
                      " --data-dir " + data().string() + " --out " + (out.empty() ? dir_ : out).string() + " 2>" +
                      (dir_ / "err.txt").string();
    int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(dir_ / "err.txt")};
  }
  fs::path dir_;
};

TEST_F(DataFolder, PlantedLinksAreNeverWrittenThrough) {
  fs::path outside = dir_ / "outside.txt";
  std::ofstream(outside) << "precious";
  for (const char* name : {"settings.json.tmp", "zandrimo.log"}) fs::create_symlink(outside, data() / name);
  // The first start writes the switches' defaults; the log gets lines.
  RunResult r = Play("frames 3\nexpect prefs.MusicAcikKapali == 1\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Read(outside), "precious");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data() / "settings.json")));
}

TEST_F(DataFolder, AFolderOthersCouldPrepareIsRefused) {
  ::chmod(data().c_str(), 0777);
  RunResult r = Play("frames 1\n");
  EXPECT_EQ(r.code, 2) << r.err;
  EXPECT_NE(r.err.find("can be written by every user"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(data() / "settings.json"));
  if (geteuid() == 0) {
    ::chmod(data().c_str(), 0700);
    ASSERT_EQ(::chown(data().c_str(), 65534, 65534), 0);
    r = Play("frames 1\n");
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("belongs to another user"), std::string::npos) << r.err;
  }
}

// A second game on a folder another one holds plays without saving, says so on its standard
// error and to the player, and leaves the stored settings exactly as they were.
TEST_F(DataFolder, ASecondGameOnTheFolderPlaysWithoutSaving) {
  const std::string stored = R"({"format":1,"ints":{"CoinAdet":55},"texts":{}})";
  std::ofstream(data() / "settings.json") << stored;
  zn::DataFolderLock first;
  ASSERT_EQ(first.Take(data().string()), zn::DataFolderLock::Result::Taken);
  RunResult r = Play("frames 3\nexpect GameInfo.CoinAdetBilgisi == 55\nexpect active SaveNotice/Card\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("already running"), std::string::npos) << r.err;
  EXPECT_EQ(Read(data() / "settings.json"), stored);  // the switches' defaults were not written
  first.Release();
  r = Play("frames 3\nexpect inactive SaveNotice/Card\nexpect prefs.MusicAcikKapali == 1\n");
  EXPECT_EQ(r.code, 0) << r.err;
}

// A save killed between its temporary and the rename leaves the temporary behind; the next game
// that owns the folder clears those of the settings and of the creatures, and a game that does
// not own the folder leaves them to the owner.
TEST_F(DataFolder, TheOwnerClearsTheTemporariesOfInterruptedSaves) {
  fs::create_directories(data() / "creatures");
  const fs::path left[] = {data() / "settings.json.tmp-999999-3", data() / "creatures" / "creature-1.json.tmp-999999-7"};
  for (const fs::path& p : left) std::ofstream(p) << "half a save";
  std::ofstream(data() / "notes.tmp") << "not ours";
  {
    zn::DataFolderLock first;
    ASSERT_EQ(first.Take(data().string()), zn::DataFolderLock::Result::Taken);
    RunResult r = Play("frames 2\n");
    EXPECT_EQ(r.code, 0) << r.err;
    for (const fs::path& p : left) EXPECT_TRUE(fs::exists(p)) << p;
  }
  RunResult r = Play("frames 2\n");
  EXPECT_EQ(r.code, 0) << r.err;
  for (const fs::path& p : left) EXPECT_FALSE(fs::exists(p)) << p;
  EXPECT_TRUE(fs::exists(data() / "notes.tmp"));
  EXPECT_NE(Read(data() / "zandrimo.log").find("left over from a save that was interrupted"), std::string::npos);
}

// A full disk, made with a small file system of our own (where the machine lets us mount one).
// Screenshots and dumps that cannot be written fail the run; saves that fail tell the player.
TEST_F(DataFolder, AFullDiskFailsPicturesAndDumpsAndTellsThePlayer) {
  fs::path full = dir_ / "full";
  fs::create_directories(full);
  std::string mount = "unshare -rm sh -c 'mount -t tmpfs -o size=256k tmpfs " + full.string() + " && mkdir " +
                      (full / "data").string() + " && (head -c 1M /dev/zero > " + (full / "fill").string() +
                      " 2>/dev/null; true) && exec \"$0\" \"$@\"'";
  if (std::system(("unshare -rm sh -c 'mount -t tmpfs tmpfs " + full.string() + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "no private mounts on this machine";
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"frames 2\nshot shot.png\n", "cannot write the screenshot"},
      {"frames 2\ndump state.json\n", "cannot write the dump"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    RunResult r = Play(c.script, mount, full);
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
  }
  // The data folder itself on the full disk: the first start cannot store its defaults.
  std::ofstream(dir_ / "s.scn") << "frames 3\nexpect active SaveNotice/Card\nwait 7\nexpect inactive SaveNotice/Card\n";
  std::string cmd = mount + " " + ZANDRIMO_GAME + " --headless --seed 1 --script " + (dir_ / "s.scn").string() +
                    " --data-dir " + (full / "data").string() + " --out " + dir_.string() + " 2>" +
                    (dir_ / "err.txt").string();
  int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(dir_ / "err.txt");
}

}  // namespace

// A headless run is a test or a demo: the picture it saves from the share sheet lands in its own
// data folder, never in the Pictures folder of whoever ran it.
TEST_F(DataFolder, HeadlessRunsSavePicturesInTheirDataFolder) {
  fs::path home = dir_ / "home";
  fs::create_directories(home);
  RunResult r = Play("frames 5\ntap ShareButton\nframes 2\ngate pass\nwait 1.5\nshare save\nframes 2\n",
                     "env -u XDG_PICTURES_DIR HOME=" + home.string(), {}, "--scene Dance");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(fs::exists(home / "Pictures"));
  int saved = 0;
  for (const auto& entry : fs::directory_iterator(data() / "Pictures"))
    saved += entry.path().extension() == ".png";
  EXPECT_EQ(saved, 1);
}

namespace {

// The dance's film, started from the home screen.
const char* kFilmScript =
    "ads fill off\nwait 2.3\ntap StartButton\nframes 2\ntap PartList0/Part1\ntap ForwardButton\nframes 2\n"
    "tap PartList1/Part1\ntap ForwardButton\nframes 2\ntap PartList2/Part2\ntap ForwardButton\nframes 2\n"
    "tap PartList3/Part3\ntap ForwardButton\nframes 2\ntap PartList4/Part0\ntap DoneButton\nframes 5\n"
    "tap ExportButton\nwait export\n";

// The id of a process that has ended.
long EndedProcess() {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return long(pid);
}

}  // namespace

// A file-size limit makes the film's write fail (the game ignores the signal that would end
// it): the game says so, goes on, and leaves no temporary among the pictures.
TEST_F(DataFolder, AFileSizeLimitFailsTheFilmInsteadOfEndingTheGame) {
  fs::path pictures = dir_ / "pictures";
  fs::create_directories(pictures);
  RunResult r = Play(std::string(kFilmScript) + "expect export.state == \"failed\"\n",
                     "ulimit -f 64; XDG_PICTURES_DIR=" + pictures.string());
  EXPECT_EQ(r.code, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
  EXPECT_TRUE(fs::is_empty(pictures));
}

// $XDG_PICTURES_DIR that is empty or not an absolute path is ignored (the XDG rule): a headless
// run then keeps its pictures in its data folder, never in the player's ~/Pictures nor in a
// folder named after the current one.
TEST_F(DataFolder, AnEmptyOrRelativePicturesFolderIsIgnored) {
  for (const char* value : {"", "relative/Pictures", "."}) {
    SCOPED_TRACE(std::string("XDG_PICTURES_DIR=") + value);
    fs::path home = dir_ / "home", cwd = dir_ / "cwd", own = data() / "Pictures";
    fs::remove_all(home);
    fs::remove_all(cwd);
    fs::remove_all(data());  // a fresh player each time (the second visit asks for a rating)
    fs::create_directories(data());
    fs::create_directories(home);
    fs::create_directories(cwd / "relative" / "Pictures");
    RunResult r = Play(std::string(kFilmScript) + "expect export.state == \"done\"\n",
                       "cd " + cwd.string() + " && HOME=" + home.string() + " XDG_PICTURES_DIR='" + value + "'");
    ASSERT_EQ(r.code, 0) << r.err.substr(r.err.size() > 3000 ? r.err.size() - 3000 : 0);
    EXPECT_FALSE(fs::exists(home / "Pictures")) << "the player's folder was used";
    EXPECT_TRUE(fs::is_empty(cwd / "relative" / "Pictures"));
    int films = 0;
    for (auto& e : fs::directory_iterator(own)) films += e.path().extension() == ".gif";
    EXPECT_EQ(films, 1);
  }
}

// At the start the game removes from the Pictures folder the temporaries its own stopped writes
// left there, and nothing else: not another program's, not one whose writer still runs.
TEST_F(DataFolder, OnlyOurOwnStaleTemporariesLeaveThePicturesFolder) {
  fs::path pictures = dir_ / "pictures";
  fs::create_directories(pictures);
  const std::string ended = std::to_string(EndedProcess()), alive = std::to_string(::getpid());
  const std::string stale = "Zandrimo-20270101-000000.gif.tmp-" + ended + "-1";
  const std::string keep[] = {"Holiday.jpg.tmp-" + ended + "-1", "Zandrimo-20270101-000001.gif.tmp-" + alive + "-1",
                              "Zandrimo-20270101-000002.gif"};
  for (const std::string& name : keep) std::ofstream(pictures / name) << "a file";
  std::ofstream(pictures / stale) << "part of a film";
  RunResult r = Play("frames 3\n", "XDG_PICTURES_DIR=" + pictures.string());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_FALSE(fs::exists(pictures / stale));
  for (const std::string& name : keep) EXPECT_TRUE(fs::exists(pictures / name)) << name;
}

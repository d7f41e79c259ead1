// Device services: links, the data folder and the network override.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/services/application.h"
#include "engine/services/network.h"

using zn::Application;

TEST(Application, StoreLinksBecomeTheStoresWebAddressAndOnlyWebLinksAreOpened) {
  Application::SetStoreWebDetails("https://store.example/store/apps/details?");
  EXPECT_EQ(Application::DesktopAddressFor("market://details?id=com.pixelpepper.zandrimo"),
            "https://store.example/store/apps/details?id=com.pixelpepper.zandrimo");
  EXPECT_EQ(Application::DesktopAddressFor("https://store.example/store/apps/developer?id=A+B"),
            "https://store.example/store/apps/developer?id=A+B");

  // With the real opener on, anything that is not a plain http(s) address is refused before any
  // program starts; every request is still recorded.
  Application::ResetForNewProcess();
  Application::SetRealOpener(true);
  zn::Log::Clear();
  for (const char* bad : {"file:///etc/passwd", "market://details?id=x y", "javascript:alert(1)",
                          "https://a.example/\n--help", "-h"})
    Application::OpenURL(bad);
  Application::SetRealOpener(false);
  EXPECT_EQ(zn::Log::ErrorCount(), 5);
  EXPECT_EQ(Application::OpenedURLs().size(), 5u);
}

TEST(Application, DataFolderFollowsXdgDataHome) {
  const char* old = std::getenv("XDG_DATA_HOME");
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(zn::DefaultDataFolder("zandrimo"), "/tmp/xdg-test/zandrimo");
  setenv("XDG_DATA_HOME", "relative/ignored", 1);  // only an absolute path counts
  EXPECT_NE(zn::DefaultDataFolder("zandrimo").find("/.local/share/zandrimo"), std::string::npos);
  if (old)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

// Without HOME the data folder is the user's home from the password database, never a shared
// folder such as /tmp that anyone could prepare in advance.
TEST(Application, WithoutHomeTheDataFolderIsStillTheUsersOwn) {
  auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return std::make_pair(v != nullptr, std::string(v ? v : ""));
  };
  auto home = keep("HOME"), xdg = keep("XDG_DATA_HOME");
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  const passwd* pw = getpwuid(geteuid());
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(zn::DefaultDataFolder("zandrimo"), std::string(pw->pw_dir) + "/.local/share/zandrimo");
  setenv("HOME", "", 1);  // empty counts as unset
  EXPECT_EQ(zn::DefaultDataFolder("zandrimo").rfind("/tmp", 0), std::string::npos);
  for (auto [name, value] : {std::make_pair("HOME", home), std::make_pair("XDG_DATA_HOME", xdg)}) {
    if (value.first)
      setenv(name, value.second.c_str(), 1);
    else
      unsetenv(name);
  }
}

// Each opened link starts an opener; one that has ended is reaped by the next frame instead of
// staying a zombie for the life of the game.
TEST(Application, OpenersThatEndedAreReaped) {
  namespace fs = std::filesystem;
  fs::path bin = fs::temp_directory_path() / ("zn-opener-" + std::to_string(getpid()));
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nsleep 0.1\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
  Application::ResetForNewProcess();
  Application::SetRealOpener(true);
  Application::OpenURL("https://example.com/one");
  Application::OpenURL("https://example.com/two");
  Application::SetRealOpener(false);
  setenv("PATH", path.c_str(), 1);
  for (int i = 0; i < 200 && Application::RunningOpeners() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Application::ReapEndedOpeners();  // as every frame does
  }
  EXPECT_EQ(Application::RunningOpeners(), 0);
  // No child of ours is left to reap.
  errno = 0;
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  fs::remove_all(bin);
}

TEST(Application, FocusChangesAreQueuedOncePerChange) {
  Application::ResetForNewProcess();
  Application::NotifyFocus(false);
  Application::NotifyFocus(false);
  Application::NotifyFocus(true);
  EXPECT_EQ(Application::TakeFocusChanges(), (std::vector<bool>{false, true}));
  EXPECT_TRUE(Application::TakeFocusChanges().empty());
}

TEST(Network, OverrideWinsOverTheMachine) {
  zn::Network::SetOverride(false);
  EXPECT_FALSE(zn::Network::Reachable());
  zn::Network::SetOverride(true);
  EXPECT_EQ(zn::Network::reachability(), zn::NetworkReachability::ReachableViaLocalAreaNetwork);
  zn::Network::SetOverride(std::nullopt);
  EXPECT_EQ(zn::Network::Reachable(), zn::Network::QueryMachine());
}

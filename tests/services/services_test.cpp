// Device services: links, the data folder and the network override.
#include <gtest/gtest.h>

#include <cstdlib>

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

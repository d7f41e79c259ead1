// Test entry point: quiet logs, the build's resources folder, and English whatever the
// machine's locale (the games the tests start inherit it too).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  zn::Log::SetEcho(false);
  zn::Resources::SetRoot(ZANDRIMO_RESOURCES);
  setenv("LANGUAGE", "en", 1);
  return RUN_ALL_TESTS();
}

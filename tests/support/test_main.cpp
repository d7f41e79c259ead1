// Test entry point: quiet logs and the build's resources folder.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  zn::Log::SetEcho(false);
  zn::Resources::SetRoot(ZANDRIMO_RESOURCES);
  return RUN_ALL_TESTS();
}

/*
 * Parses gtest flags, prepares the shared test environment, then runs all registered tests.
 */
#include <gtest/gtest.h>

#include "tests/common/SanitizerDefaults.h"
#include "tests/common/TestEnv.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ovr::test::PrepareTestEnvironment(OVR_SOURCE_DIR_DEFAULT, OVR_BINARY_DIR_DEFAULT);
  return RUN_ALL_TESTS();
}

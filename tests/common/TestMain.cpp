#include <gtest/gtest.h>

#include "tests/common/TestEnv.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ovr::test::PrepareTestEnvironment();
  return RUN_ALL_TESTS();
}

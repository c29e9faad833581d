#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "tests/common/SanitizerDefaults.h"
#include "tests/common/TestEnv.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  ovr::test::PrepareTestEnvironment(OVR_SOURCE_DIR_DEFAULT, OVR_BINARY_DIR_DEFAULT);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

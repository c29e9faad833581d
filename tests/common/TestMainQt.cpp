#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "tests/common/SanitizerDefaults.h"
#include "tests/common/TestEnv.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ovr::test::PrepareTestEnvironment(OVR_SOURCE_DIR_DEFAULT, OVR_BINARY_DIR_DEFAULT);
  // Offscreen, on one screen of a usual desktop size (the platform's own is smaller than the main window).
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!platform || std::string(platform) == "offscreen") {
    const std::string screen = ovr::test::SourceDir() + "/tests/data/common/offscreen-screen.json";
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screen).c_str(), 1);
  }
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}

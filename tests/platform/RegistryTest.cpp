/*
 * Checks the registry emulation. Each root lives in its own registry.ini under the folder set by
 * OVRELSET_HOME. Key paths match regardless of case, slash or backslash, and leading or trailing
 * separators. Values of any bytes survive a write and a read. The fixture points OVRELSET_HOME at
 * a fresh temporary folder for each test and sets the earlier value back afterwards.
 */
#include <gtest/gtest.h>

#include "platform/Paths.h"
#include "platform/Registry.h"
#include "tests/common/TestEnv.h"

namespace ovr {
namespace {

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::getenv("OVRELSET_HOME");
    setenv("OVRELSET_HOME", dir_.path().c_str(), 1);
  }
  void TearDown() override { setenv("OVRELSET_HOME", saved_.c_str(), 1); }

  test::TempDir dir_;
  std::string saved_;
};

TEST_F(RegistryTest, BothRootsLiveInTheirOwnFilesUnderTheApplicationHome) {
  EXPECT_EQ(Registry::FileOf(RegRoot::LocalMachine), dir_.path() + "/registry.ini");
  EXPECT_EQ(Registry::FileOf(RegRoot::CurrentUser), dir_.path() + "/user/registry.ini");
  // Before any write, neither the value nor its key is found.
  EXPECT_FALSE(Registry::ReadInteger(RegRoot::LocalMachine, "\\SOFTWARE\\Meltrax", "ModeExeO2"));
  EXPECT_FALSE(Registry::KeyExists(RegRoot::LocalMachine, "\\SOFTWARE\\Meltrax"));
  ASSERT_TRUE(Registry::WriteInteger(RegRoot::LocalMachine, "\\SOFTWARE\\Meltrax", "ModeExeO2", 1));
  ASSERT_TRUE(Registry::WriteString(RegRoot::CurrentUser, "Software/Lang", "/opt/ovrelset2", "FRA"));
  // The key written with backslashes reads back with slashes, in other case and with a trailing
  // separator, and the value name matches without regard to case too.
  EXPECT_EQ(Registry::ReadInteger(RegRoot::LocalMachine, "SOFTWARE/Meltrax/", "modeexeo2"), 1);
  EXPECT_TRUE(Registry::KeyExists(RegRoot::LocalMachine, "software\\meltrax"));
  // The two roots share no keys: the key written under LocalMachine is absent from CurrentUser.
  EXPECT_FALSE(Registry::KeyExists(RegRoot::CurrentUser, "SOFTWARE\\Meltrax"));
  EXPECT_EQ(Registry::ReadString(RegRoot::CurrentUser, "\\Software\\Lang", "/opt/ovrelset2"), "FRA");
  EXPECT_TRUE(FileExists(dir_.path() + "/user/registry.ini"));
}

TEST_F(RegistryTest, ATextIsNotAnInteger) {
  ASSERT_TRUE(Registry::WriteString(RegRoot::LocalMachine, "K", "PWO2", "abc"));
  // A text value is not parsed as an integer; ReadInteger reports nothing, while ReadString still
  // returns the text.
  EXPECT_FALSE(Registry::ReadInteger(RegRoot::LocalMachine, "K", "PWO2"));
  EXPECT_EQ(Registry::ReadString(RegRoot::LocalMachine, "K", "PWO2"), "abc");
}

TEST_F(RegistryTest, AnyBytesRoundTripInNamesAndValues) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  // The values and names include every byte 0..255, edge spaces, the empty string, percent
  // escapes, "=", ";", brackets and NULs, all of which an INI line could otherwise take as syntax.
  const std::string values[] = {all, " lead and trail ", "", "%41", "a=b;c", "[x]", std::string("\0\0", 2)};
  int i = 0;
  for (const auto& v : values) {
    const std::string name = "n" + std::to_string(i++) + "=[;%";
    ASSERT_TRUE(Registry::WriteString(RegRoot::CurrentUser, "Odd]Key\\Sub", name, v));
    EXPECT_EQ(Registry::ReadString(RegRoot::CurrentUser, "Odd]Key\\Sub", name), v) << i;
  }
  // The empty name is a value of its own, and "@" is not an alias for it.
  ASSERT_TRUE(Registry::WriteString(RegRoot::CurrentUser, "K", "", "default value"));
  EXPECT_EQ(Registry::ReadString(RegRoot::CurrentUser, "K", ""), "default value");
  EXPECT_FALSE(Registry::ReadString(RegRoot::CurrentUser, "K", "@"));
}

TEST_F(RegistryTest, DeleteValue) {
  ASSERT_TRUE(Registry::WriteInteger(RegRoot::LocalMachine, "K", "v", 5));
  EXPECT_TRUE(Registry::DeleteValue(RegRoot::LocalMachine, "K", "v"));
  EXPECT_FALSE(Registry::ReadInteger(RegRoot::LocalMachine, "K", "v"));
  // A second delete of the same value fails, and deleting the last value leaves the key itself in
  // place.
  EXPECT_FALSE(Registry::DeleteValue(RegRoot::LocalMachine, "K", "v"));
  EXPECT_TRUE(Registry::KeyExists(RegRoot::LocalMachine, "K"));
}

TEST_F(RegistryTest, AnUnwritableFolderReportsFalse) {
  // A file where the user folder should be makes CurrentUser writes fail and reads find nothing.
  ASSERT_TRUE(WriteFileAtomic(dir_.path() + "/user", "a file where the folder should be"));
  EXPECT_FALSE(Registry::WriteString(RegRoot::CurrentUser, "K", "v", "x"));
  EXPECT_FALSE(Registry::ReadString(RegRoot::CurrentUser, "K", "v"));
}

}  // namespace
}  // namespace ovr

// The serial port list of this machine, read from a fake /sys/class/tty and /dev/serial/by-id.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "comm/ComPortList.h"
#include "tests/common/TestEnv.h"

namespace ovr {
namespace {

namespace fs = std::filesystem;

class PortList : public ::testing::Test {
 protected:
  void Device(const std::string& name, bool driver, const char* type = nullptr) {
    const fs::path dir = fs::path(dir_.path()) / "tty" / name;
    fs::create_directories(dir / "device");
    if (driver) fs::create_directory_symlink(fs::path(dir_.path()) / "driver", dir / "device" / "driver");
    if (type) std::ofstream(dir / "type") << type << "\n";
  }
  std::string Tty() const { return dir_.file("tty"); }
  std::string ById() const { return dir_.file("by-id"); }

  void SetUp() override {
    fs::create_directories(dir_.file("driver"));
    fs::create_directories(Tty());
  }
  test::TempDir dir_;
};

TEST_F(PortList, ListsDevicesWithADriverInNaturalOrderThenStableNames) {
  Device("ttyUSB10", true);
  Device("ttyUSB2", true);
  Device("ttyS0", true, "4");
  Device("ttyS1", true, "0");  // a UART slot without hardware
  Device("tty0", false);       // a virtual console
  Device("ttyACM0", true);
  fs::create_directories(ById());
  std::ofstream(ById() + "/usb-FTDI_RS485-if00-port0");
  std::ofstream(ById() + "/usb-Acme_Optic-if00");
  std::vector<AnsiString> list = {"stale"};
  ASSERT_TRUE(GetComList(list, Tty(), ById()));
  const std::vector<AnsiString> expected = {
      "ttyACM0", "ttyS0", "ttyUSB2", "ttyUSB10", ById() + "/usb-Acme_Optic-if00",
      ById() + "/usb-FTDI_RS485-if00-port0"};
  EXPECT_EQ(list, expected);
}

TEST_F(PortList, NoPortGivesAnEmptyList) {
  std::vector<AnsiString> list = {"stale"};
  EXPECT_TRUE(GetComList(list, Tty(), ById()));
  EXPECT_TRUE(list.empty());
}

TEST_F(PortList, AnUnreadableClassFolderGivesFalse) {
  std::vector<AnsiString> list = {"stale"};
  EXPECT_FALSE(GetComList(list, dir_.file("missing"), ById()));
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace ovr

// The serial port list of this machine, read from a fake /sys/class/tty and /dev/serial/by-id.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pty.h>
#include <unistd.h>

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

// A pseudo-terminal pair, as a device simulator or a virtual serial port makes one.
struct PseudoTerminal {
  PseudoTerminal() {
    char name[128] = {};
    if (openpty(&master, &slave, name, nullptr, nullptr) == 0) path = name;
  }
  ~PseudoTerminal() {
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }
  int master = -1, slave = -1;
  std::string path;
};

TEST_F(PortList, TerminalsOutsideTheListAreRecognisedWithoutOpeningThem) {
  PseudoTerminal pty;
  ASSERT_EQ(pty.path.rfind("/dev/pts/", 0), 0u);
  fs::create_symlink(pty.path, dir_.file("ttyV0"));  // a virtual serial port's stable name
  std::ofstream(dir_.file("plain")) << "x";
  fs::create_directories(dir_.file("tty-with-null") + "/null");
  const struct {
    std::string name;
    std::string ttyClass;
    bool terminal;
  } cases[] = {
      {pty.path, Tty(), true},
      {pty.path.substr(5), Tty(), true},  // "pts/N", found under /dev as the serial layer looks first
      {dir_.file("ttyV0"), Tty(), true},
      {"/dev/ptmx", Tty(), false},
      {"/dev/null", Tty(), false},  // a character device, but no terminal
      {"null", dir_.file("tty-with-null"), true},  // a device the kernel lists as a terminal
      {dir_.file("plain"), Tty(), false},
      {dir_.file("missing"), Tty(), false},
      {"", Tty(), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTerminalDevice(c.name, c.ttyClass), c.terminal) << c.name;
}

}  // namespace
}  // namespace ovr

// The real serial port over a pseudo-terminal: the line settings a device search goes through, in its order.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/SerialPort.h"

namespace ovr {
namespace {

// A pseudo-terminal whose master side the test holds.
struct Pty {
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0 && ptsname(master)) slavePath = ptsname(master);
  }
  ~Pty() {
    if (master >= 0) close(master);
  }
  int master = -1;
  std::string slavePath;
};

TEST(SerialPortTest, EveryParityAndStopBitConfiguresAPseudoTerminalInAnyOrder) {
  // A pseudo-terminal keeps no parity; even parity right after none at the same speed once failed there.
  Pty pty;
  ASSERT_FALSE(pty.slavePath.empty());
  PosixSerialPort port;
  ASSERT_TRUE(port.Open(pty.slavePath));
  const struct {
    int32_t baud;
    uint8_t parity;
    uint8_t stopBits;
  } steps[] = {{9600, 0, 0}, {9600, 2, 0}, {9600, 2, 0}, {9600, 1, 0}, {9600, 1, 0}, {9600, 2, 2},
               {9600, 0, 2}, {9600, 2, 2}, {19200, 2, 2}, {19200, 2, 2}, {19200, 0, 0}, {19200, 1, 0}};
  for (const auto& step : steps) {
    SerialLineSettings s;
    s.baudRate = step.baud;
    s.parity = step.parity;
    s.stopBits = step.stopBits;
    EXPECT_EQ(port.Configure(s), SerialConfigResult::Ok)
        << step.baud << " parity " << int{step.parity} << " stop " << int{step.stopBits} << " errno "
        << port.LastErrorCode();
  }

  // Bytes still pass both ways, all eight bits of them.
  const uint8_t out[] = {0x01, 0x83, 0xFF, 0x00};
  ASSERT_TRUE(port.Write(out, sizeof out));
  uint8_t got[sizeof out] = {};
  size_t n = 0;
  while (n < sizeof got) {
    pollfd p{pty.master, POLLIN, 0};
    ASSERT_GT(poll(&p, 1, 5000), 0);
    const ssize_t r = read(pty.master, got + n, sizeof got - n);
    ASSERT_GT(r, 0);
    n += static_cast<size_t>(r);
  }
  EXPECT_EQ(0, memcmp(got, out, sizeof out));
  const uint8_t back = 0xA5;
  ASSERT_EQ(write(pty.master, &back, 1), 1);
  uint8_t b = 0;
  ASSERT_EQ(port.ReadByte(b, 5000), SerialReadResult::Byte);
  EXPECT_EQ(b, 0xA5);
  EXPECT_TRUE(port.Close());
}

TEST(SerialPortTest, OnlyPseudoTerminalSlavesAreTakenForPseudoTerminals) {
  Pty pty;
  ASSERT_FALSE(pty.slavePath.empty());
  const int slave = open(pty.slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(slave, 0);
  EXPECT_TRUE(IsPseudoTerminal(slave));
  close(slave);
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);  // a character device of another kind
  ASSERT_GE(null, 0);
  EXPECT_FALSE(IsPseudoTerminal(null));
  close(null);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_FALSE(IsPseudoTerminal(fds[0]));
  close(fds[0]);
  close(fds[1]);
  EXPECT_FALSE(IsPseudoTerminal(-1));
}

}  // namespace
}  // namespace ovr

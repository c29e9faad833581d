#include "platform/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace ovr {

unsigned BaudRateToSpeed(int32_t baudRate) {
  switch (baudRate) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 921600: return B921600;
    default: return 0;
  }
}

namespace {
// Device majors of pseudo-terminal slaves: /dev/pts/N, and the old /dev/ttyXY.
constexpr unsigned kPtySlaveFirstMajor = 136;
constexpr unsigned kPtySlaveLastMajor = 143;
constexpr unsigned kBsdPtySlaveMajor = 3;
}  // namespace

bool IsPseudoTerminal(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
  const unsigned m = major(st.st_rdev);
  return (m >= kPtySlaveFirstMajor && m <= kPtySlaveLastMajor) || m == kBsdPtySlaveMajor;
}

PosixSerialPort::~PosixSerialPort() { Close(); }

bool PosixSerialPort::Fail() {
  lastError_ = errno;
  return false;
}

bool PosixSerialPort::Open(const std::string& path) {
  if (fd_ >= 0) Close();
  // Non-blocking so that the open never waits for a carrier; reads go through poll.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail();
  if (!isatty(fd)) {
    ::close(fd);
    lastError_ = ENOTTY;
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    lastError_ = errno;
    ::close(fd);
    return false;
  }
  ::ioctl(fd, TIOCEXCL);  // refused by some drivers; the lock above is what counts
  fd_ = fd;
  pseudoTerminal_ = IsPseudoTerminal(fd);
  return true;
}

bool PosixSerialPort::Close() {
  if (fd_ < 0) return true;
  const int fd = fd_;
  fd_ = -1;
  ::ioctl(fd, TIOCNXCL);
  if (::close(fd) != 0 && errno != EINTR) return Fail();
  return true;
}

SerialConfigResult PosixSerialPort::Configure(const SerialLineSettings& s) {
  if (fd_ < 0) return SerialConfigResult::WriteFailed;
  termios tio{};
  if (tcgetattr(fd_, &tio) != 0) {
    lastError_ = errno;
    return SerialConfigResult::ReadFailed;
  }
  const speed_t speed = BaudRateToSpeed(s.baudRate);
  if (speed == 0 || s.parity > 2 || (s.stopBits != 0 && s.stopBits != 2)) {
    lastError_ = EINVAL;
    return SerialConfigResult::WriteFailed;
  }
  cfmakeraw(&tio);
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  tio.c_cflag |= CS8 | CLOCAL | CREAD;
  // A pseudo-terminal has no line to frame: it drops the parity bit of every setting. Asked for anyway, the C
  // library reports "invalid argument" whenever nothing else changed in the call (even parity after none at the
  // same speed), so the parity is asked of real ports only.
  if (s.parity != 0 && !pseudoTerminal_) {
    tio.c_cflag |= PARENB;
    if (s.parity == 1) tio.c_cflag |= PARODD;
    tio.c_iflag |= INPCK;
  }
  if (s.stopBits == 2) tio.c_cflag |= CSTOPB;
  tio.c_iflag &= ~(IXON | IXOFF | IXANY);
  tio.c_cc[VMIN] = 0;
  tio.c_cc[VTIME] = 0;
  cfsetispeed(&tio, speed);
  cfsetospeed(&tio, speed);
  if (tcsetattr(fd_, TCSANOW, &tio) != 0) {
    lastError_ = errno;
    return SerialConfigResult::WriteFailed;
  }
  if (s.holdDtrRts) {
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd_, TIOCMBIS, &lines);  // pseudo-terminals refuse it; harmless
  }
  return SerialConfigResult::Ok;
}

bool PosixSerialPort::PurgeInput() {
  if (fd_ < 0) return false;
  return tcflush(fd_, TCIFLUSH) == 0 || Fail();
}

bool PosixSerialPort::PurgeOutput() {
  if (fd_ < 0) return false;
  return tcflush(fd_, TCOFLUSH) == 0 || Fail();
}

bool PosixSerialPort::Write(const uint8_t* data, size_t length) {
  if (fd_ < 0) {
    lastError_ = EBADF;
    return false;
  }
  size_t done = 0;
  while (done < length) {
    const ssize_t n = ::write(fd_, data + done, length - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd_, POLLOUT, 0};
      if (::poll(&p, 1, 1000) <= 0) {  // a port that takes nothing for a second is stuck
        lastError_ = errno ? errno : ETIMEDOUT;
        return false;
      }
    } else {
      return Fail();
    }
  }
  return true;
}

bool PosixSerialPort::WaitSent() {
  if (fd_ < 0) return false;
  return tcdrain(fd_) == 0 || Fail();
}

SerialReadResult PosixSerialPort::ReadByte(uint8_t& byte, int64_t timeoutMs) {
  if (fd_ < 0) {
    lastError_ = EBADF;
    return SerialReadResult::Error;
  }
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + milliseconds(timeoutMs > 0 ? timeoutMs : 0);
  for (;;) {
    const ssize_t n = ::read(fd_, &byte, 1);
    if (n == 1) return SerialReadResult::Byte;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      lastError_ = errno;
      return SerialReadResult::Error;
    }
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) return SerialReadResult::Timeout;
    pollfd p{fd_, POLLIN, 0};
    const int r = ::poll(&p, 1, static_cast<int>(left));
    if (r < 0 && errno != EINTR) {
      lastError_ = errno;
      return SerialReadResult::Error;
    }
    if (r > 0 && (p.revents & (POLLERR | POLLNVAL))) {
      lastError_ = EIO;
      return SerialReadResult::Error;
    }
    // POLLHUP (the other end went away) reads as silence until the time-out.
    if (r > 0 && !(p.revents & POLLIN)) {
      const auto rest = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
      if (rest > 0) ::poll(nullptr, 0, static_cast<int>(rest));
      return SerialReadResult::Timeout;
    }
  }
}

}  // namespace ovr

#pragma once
// A serial port as the links use it: opened exclusively by name, raw 8-bit line settings, whole writes, a wait
// until the request has left, purges, and single-byte reads with a time-out. `PosixSerialPort` is the real one
// over termios (it also runs on pseudo-terminals); tests put a scripted port in its place.
#include <cstddef>
#include <cstdint>
#include <string>

namespace ovr {

struct SerialLineSettings {
  int32_t baudRate = 9600;
  uint8_t parity = 0;     // 0 none, 1 odd, 2 even
  uint8_t stopBits = 0;   // 0 one, 2 two
  bool holdDtrRts = false;  // true: DTR and RTS held on (optical head)
};

enum class SerialConfigResult { Ok, ReadFailed, WriteFailed };
enum class SerialReadResult { Byte, Timeout, Error };

class SerialPort {
 public:
  virtual ~SerialPort() = default;
  // Opens the device at `path` for reading and writing, for this process only. False when it cannot be opened
  // (LastErrorCode tells why).
  virtual bool Open(const std::string& path) = 0;
  virtual bool IsOpen() const = 0;
  virtual bool Close() = 0;
  virtual SerialConfigResult Configure(const SerialLineSettings& settings) = 0;
  virtual bool PurgeInput() = 0;
  virtual bool PurgeOutput() = 0;
  // Writes all bytes; false on failure.
  virtual bool Write(const uint8_t* data, size_t length) = 0;
  // Returns when every written byte has left the port.
  virtual bool WaitSent() = 0;
  // Waits at most timeoutMs for one byte.
  virtual SerialReadResult ReadByte(uint8_t& byte, int64_t timeoutMs) = 0;
  // The operating system's error code of the last failed call.
  virtual int LastErrorCode() const = 0;
};

// The speed constant of a baud rate, or 0 when termios has none for it.
unsigned BaudRateToSpeed(int32_t baudRate);

// True when fd is the slave side of a pseudo-terminal (the simulator's port, a virtual serial port).
bool IsPseudoTerminal(int fd);

class PosixSerialPort : public SerialPort {
 public:
  PosixSerialPort() = default;
  ~PosixSerialPort() override;
  PosixSerialPort(const PosixSerialPort&) = delete;
  PosixSerialPort& operator=(const PosixSerialPort&) = delete;

  bool Open(const std::string& path) override;
  bool IsOpen() const override { return fd_ >= 0; }
  bool Close() override;
  SerialConfigResult Configure(const SerialLineSettings& settings) override;
  bool PurgeInput() override;
  bool PurgeOutput() override;
  bool Write(const uint8_t* data, size_t length) override;
  bool WaitSent() override;
  SerialReadResult ReadByte(uint8_t& byte, int64_t timeoutMs) override;
  int LastErrorCode() const override { return lastError_; }

 private:
  bool Fail();
  int fd_ = -1;
  bool pseudoTerminal_ = false;
  int lastError_ = 0;
};

}  // namespace ovr

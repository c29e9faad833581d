/*
 * Runs Modbus RTU request and reply exchanges over a SerialPort, with every wait and pause taken
 * from a Clock. Transact checks its arguments and repeats Attempt. Attempt sends the frame, then
 * reads the reply byte by byte under a per-byte wait and an overall deadline. It checks for an
 * exception reply, then the CRC, then the echoed slave and function. Open must come before
 * Transact; it configures the port from LineSettings, which a derived link may override.
 */
#include "comm/TCommRS485.h"

#include <algorithm>

namespace ovr {

TCommRS485::TCommRS485(TConfigCommBase* config)
    : TCommRS485(config, std::make_unique<PosixSerialPort>(), GetClock()) {}

TCommRS485::TCommRS485(TConfigCommBase* config, std::unique_ptr<SerialPort> port, Clock& clock)
    : TCommBase(config), port_(std::move(port)), clock_(clock) {}

TCommRS485::~TCommRS485() {
  if (port_->IsOpen()) port_->Close();
}

uint32_t TCommRS485::CharTimeMs(const TConfigCommBase& settings, uint32_t n) {
  if (settings.BaudRate <= 0) return 1;
  uint32_t bits = 10;
  if (settings.StopBits == 2) ++bits;
  if (settings.Parity != 0) ++bits;
  // Computed in 64 bits so that n x 1000 x bits cannot overflow. Example: 8 characters at 9600
  // baud, no parity, one stop bit give 8 x 1000 x 10 / 9600 = 8 ms, the fraction truncated.
  const uint64_t ms = uint64_t{n} * 1000u * bits / static_cast<uint32_t>(settings.BaudRate);
  // A zero result is raised to 1 ms; one character at 38400 baud gives 10000 / 38400 = 0, so it
  // takes 1 ms. Anything too large for 32 bits is capped.
  return ms == 0 ? 1 : static_cast<uint32_t>(std::min<uint64_t>(ms, UINT32_MAX));
}

namespace {
// The wait for the first reply byte is the transmission time of the whole reply plus the reply
// time-out plus the turnaround time, with negative settings counted as 0. Example: 8 bytes at 9600
// baud, Timeout 300 and TimeReverse 50 give 8 + 300 + 50 = 358 ms.
int64_t FirstByteWaitMs(const TConfigCommBase& s, int replyLength) {
  return int64_t{TCommRS485::CharTimeMs(s, static_cast<uint32_t>(replyLength))} + std::max(s.Timeout, 0) +
         std::max(s.TimeReverse, 0);
}
}  // namespace

int64_t TCommRS485::AttemptBoundMs(const TConfigCommBase& settings, int replyLength) {
  // For the example above the bound is 716 ms.
  return 2 * FirstByteWaitMs(settings, replyLength);
}

SerialLineSettings TCommRS485::LineSettings() const {
  SerialLineSettings s;
  s.baudRate = Config->BaudRate;
  s.parity = Config->Parity;
  s.stopBits = Config->StopBits;
  s.holdDtrRts = false;
  return s;
}

TResultCode TCommRS485::ConfigurePort() {
  // A closed port is not an error here: Open calls this again once the port is open.
  if (!port_->IsOpen()) return rc::Ok;
  if (!Config) return rc::NoSettings;
  // A baud rate of 0 or below is refused before the port is touched.
  if (Config->BaudRate <= 0) return rc::WriteStateFailed;
  switch (port_->Configure(LineSettings())) {
    case SerialConfigResult::Ok: return rc::Ok;
    case SerialConfigResult::ReadFailed: return rc::ReadStateFailed;
    case SerialConfigResult::WriteFailed: return rc::WriteStateFailed;
  }
  // Reached only for a result value outside the cases above.
  return rc::WriteStateFailed;
}

TResultCode TCommRS485::Open() {
  if (!Config) return rc::NoSettings;
  // Closing first lets Open be called again on an open link.
  if (port_->IsOpen()) port_->Close();
  const AnsiString& name = Config->PortName;
  // The name is tried under /dev/ first and then as given, so a bare name and a full path both
  // work. An empty name fails without any try.
  if (name.empty() || (!port_->Open("/dev/" + name) && !port_->Open(name))) return rc::OpenFailed;
  const TResultCode r = ConfigurePort();
  // A port that cannot be configured is closed again, so Open leaves the port either open and
  // configured or closed.
  if (r != rc::Ok) {
    port_->Close();
    return r;
  }
  // Bytes left over from before the open must not be read as a reply.
  port_->PurgeInput();
  port_->PurgeOutput();
  return rc::Ok;
}

TResultCode TCommRS485::Close() {
  // Closing a port that is already closed succeeds.
  if (!port_->IsOpen()) return rc::Ok;
  return port_->Close() ? rc::Ok : rc::CloseFailed;
}

TResultCode TCommRS485::ReadRegisters(uint16_t first, uint16_t count, uint16_t* words) {
  return ReadRegistersFrame(first, count, words);
}

TResultCode TCommRS485::WriteRegisters(uint16_t first, uint16_t count, const uint16_t* words) {
  return WriteRegistersFrame(first, count, words);
}

TResultCode TCommRS485::Transact(const uint8_t* request, int requestLength, int replyLength, uint8_t* reply) {
  if (!port_->IsOpen()) return rc::PortClosed;
  if (!Config) return rc::NoSettings;
  // replyLength counts the whole reply frame, CRC included, since the CRC is checked over all
  // replyLength bytes.
  if (!request || !reply || requestLength < 2 || replyLength < 3) return rc::ParameterFault;
  // Counted down after each time-out or CRC failure. With MaxRetry 3, the first two failures leave
  // 2 and then 1 and the loop goes on; the third leaves 0 and its result is returned, so there are
  // three attempts. With MaxRetry 1 or below there is a single attempt.
  int attempts = Config->MaxRetry;
  for (;;) {
    const TResultCode result = Attempt(request, requestLength, replyLength, reply);
    // A request that never left ends the transaction at once; every attempt that sent one takes the
    // turnaround pause, whatever its outcome.
    if (result == rc::PortWriteFailed || result == rc::ClearErrorFailed) return result;
    if (Config->TimeReverse > 0) clock_.SleepMs(Config->TimeReverse);
    // Any other result, such as Ok, an exception reply or a read error, ends the transaction after
    // the pause.
    if ((result == rc::CommFailure || result == rc::CrcFault) && attempts > 0) {
      --attempts;
      if (attempts > 0) continue;
    }
    return result;
  }
}

TResultCode TCommRS485::Attempt(const uint8_t* request, int requestLength, int replyLength, uint8_t* reply) {
  const TConfigCommBase& s = *Config;
  // Whatever is still waiting (a late reply to an earlier request) is not this request's reply.
  if (!port_->PurgeInput()) return rc::ClearErrorFailed;
  if (!port_->Write(request, static_cast<size_t>(requestLength))) {
    LastError = static_cast<uint32_t>(port_->LastErrorCode());
    return rc::PortWriteFailed;
  }
  if (!port_->WaitSent()) return rc::ClearErrorFailed;

  // Once the first byte has arrived, every later byte may take at most the time of replyLength + 2
  // characters.
  const int64_t laterByteWait = CharTimeMs(s, static_cast<uint32_t>(replyLength + 2));
  int64_t wait = FirstByteWaitMs(s, replyLength);
  // This absolute deadline also stops a peer that keeps sending bytes at a steady rate.
  const int64_t deadline = clock_.NowMs() + AttemptBoundMs(s, replyLength);
  const uint8_t slave = request[0];
  const uint8_t function = request[1];
  int count = 0;
  for (;;) {
    // The time left is checked before each read and also caps that read's wait.
    const int64_t left = deadline - clock_.NowMs();
    if (left <= 0) return rc::CommFailure;
    uint8_t byte = 0;
    switch (port_->ReadByte(byte, std::min(wait, left))) {
      case SerialReadResult::Error: return rc::PortReadFailed;
      case SerialReadResult::Timeout: return rc::CommFailure;
      case SerialReadResult::Byte: break;
    }
    wait = laterByteWait;
    // A full reply whose CRC matched but whose slave or function did not leaves count at
    // replyLength. All further bytes are dropped until silence or the deadline, and either one
    // ends the attempt with CommFailure.
    if (count >= replyLength) continue;  // a reply that was not ours: read on, keep nothing
    reply[count++] = byte;
    // An exception reply is recognised as soon as count reaches the exception length;
    // ExceptionToResult maps its exception code in reply[2].
    if (count == modbus::kExceptionReplyLength && modbus::IsSerialException(reply, slave, function))
      return ExceptionToResult(reply[2]);
    if (count == replyLength) {
      // A CRC mismatch is reported before slave and function are compared.
      if (!modbus::CrcMatches(reply, static_cast<size_t>(replyLength))) return rc::CrcFault;
      if (reply[0] == slave && reply[1] == function) return rc::Ok;
    }
  }
}

}  // namespace ovr

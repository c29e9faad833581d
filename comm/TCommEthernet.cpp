#include "comm/TCommEthernet.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace ovr {

namespace {
constexpr int kMbapLength = 6;           // transaction id, protocol id, length (the unit id counts as PDU)
constexpr int kExceptionLength = 9;      // MBAP + unit id, function + 0x80, exception code
constexpr int kDisconnectWaitMs = 1000;
}  // namespace

TCommEthernet::TCommEthernet(TConfigCommEthernet* config) : TCommEthernet(config, GetClock()) {}

TCommEthernet::TCommEthernet(TConfigCommEthernet* config, Clock& clock)
    : TCommBase(config), Socket(std::make_unique<QTcpSocket>()), clock_(clock) {}

TCommEthernet::~TCommEthernet() {
  if (Socket) Socket->abort();
}

bool TCommEthernet::ParseIpv4(const AnsiString& text, uint32_t& address) {
  uint32_t result = 0;
  size_t pos = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (pos >= text.size() || text[pos] != '.') return false;
      ++pos;
    }
    size_t digits = 0;
    uint32_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 4) {
      value = value * 10 + static_cast<uint32_t>(text[pos] - '0');
      ++pos;
      ++digits;
    }
    if (digits == 0 || digits > 3 || value > 255) return false;
    result = (result << 8) | value;
  }
  if (pos != text.size()) return false;
  address = result;
  return true;
}

int64_t TCommEthernet::AttemptBoundMs(const TConfigCommBase& settings) {
  return 2 * int64_t{std::max(settings.Timeout, 0)};
}

bool TCommEthernet::IsOpen() { return Socket && Socket->state() == QAbstractSocket::ConnectedState; }

bool TCommEthernet::WaitForState(QAbstractSocket::SocketState wanted, int boundMs) {
  if (Socket->state() == wanted) return true;
  if (!QCoreApplication::instance()) {  // no event loop to run: wait on the socket alone
    return wanted == QAbstractSocket::ConnectedState ? Socket->waitForConnected(boundMs)
                                                     : Socket->waitForDisconnected(boundMs);
  }
  // Paint events and timers run meanwhile; the user's input waits in the queue until the wait ends, so that
  // no command can run inside it.
  QEventLoop loop;
  QTimer bound;
  bound.setSingleShot(true);
  bound.setTimerType(Qt::PreciseTimer);  // a coarse timer may end the wait up to 5 % early
  QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
  QObject::connect(Socket.get(), &QAbstractSocket::stateChanged, &loop,
                   [&](QAbstractSocket::SocketState state) {
                     if (state == wanted || state == QAbstractSocket::UnconnectedState) loop.quit();
                   });
  QObject::connect(Socket.get(), &QAbstractSocket::errorOccurred, &loop, &QEventLoop::quit);
  Busy = true;
  bound.start(boundMs);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  Busy = false;
  return Socket->state() == wanted;
}

void TCommEthernet::Disconnect() {
  if (Socket->state() == QAbstractSocket::UnconnectedState) return;
  Socket->disconnectFromHost();
  if (!WaitForState(QAbstractSocket::UnconnectedState, kDisconnectWaitMs)) {
    SocketResult = rc::CloseFailed;
    Socket->abort();
  }
}

void TCommEthernet::Poll() {
  if (IsOpen() && Socket->bytesAvailable() == 0) Socket->waitForReadyRead(0);
}

TResultCode TCommEthernet::Open() {
  if (!Socket || Busy) return rc::OpenFailed;
  if (!Config) return rc::NoSettings;
  if (Socket->state() != QAbstractSocket::UnconnectedState) {
    SocketResult = rc::Ok;
    Disconnect();
    if (SocketResult != rc::Ok) return SocketResult;
  }
  uint32_t ip = 0;
  if (!ParseIpv4(Config->IpAdr, ip) || Config->Port < 1 || Config->Port > 65535) {
    SocketResult = rc::OpenFailed;
    return SocketResult;
  }
  Socket->connectToHost(QHostAddress(ip), static_cast<quint16>(Config->Port));
  if (!WaitForState(QAbstractSocket::ConnectedState, connectTimeoutMs_)) {
    Socket->abort();
    SocketResult = rc::OpenFailed;
    return SocketResult;
  }
  Socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  SocketResult = rc::Ok;
  return SocketResult;
}

TResultCode TCommEthernet::Close() {
  if (!Socket || Busy || Socket->state() == QAbstractSocket::UnconnectedState) return rc::Ok;
  Disconnect();
  return rc::Ok;
}

TResultCode TCommEthernet::ReadRegisters(uint16_t first, uint16_t count, uint16_t* words) {
  return ReadRegistersFrame(first, count, words);
}

TResultCode TCommEthernet::WriteRegisters(uint16_t first, uint16_t count, const uint16_t* words) {
  return WriteRegistersFrame(first, count, words);
}

TResultCode TCommEthernet::Transact(const uint8_t* request, int requestLength, int replyLength, uint8_t* reply) {
  if (!Socket) return rc::PortUndefined;
  if (!Config) return rc::NoSettings;
  if (!request || !reply || requestLength < 4 || replyLength < 3) return rc::ParameterFault;
  if (Busy) return rc::PortClosed;  // called from a timer while this link connects or disconnects
  Poll();
  if (!IsOpen()) {
    Open();
    if (!IsOpen()) return rc::PortClosed;
  }
  int attempts = Config->MaxRetry;
  for (;;) {
    const TResultCode result = Attempt(request, requestLength, replyLength, reply);
    if (Config->TimeReverse > 0) clock_.SleepMs(Config->TimeReverse);
    if (result == rc::CommFailure && attempts > 0) {
      --attempts;
      if (attempts > 0) continue;
    }
    return result;
  }
}

void TCommEthernet::DiscardWaiting() {
  // What is waiting now: the socket's buffer, then what the system holds for it. One pass only, so that a peer
  // that never stops sending cannot hold the link here; what it sends later meets the attempt's bound.
  Socket->readAll();
  if (IsOpen() && Socket->waitForReadyRead(0)) Socket->readAll();
}

TResultCode TCommEthernet::Attempt(const uint8_t* request, int requestLength, int replyLength, uint8_t* reply) {
  DiscardWaiting();
  if (!IsOpen()) {  // the peer closed the connection during an earlier attempt
    Open();
    if (!IsOpen()) return rc::PortClosed;
  }
  ++TransactionId;
  const int pduLength = requestLength - 2;  // unit id, function and data, without the CRC
  std::vector<char> out;
  out.reserve(static_cast<size_t>(kMbapLength + pduLength));
  out.push_back(static_cast<char>(TransactionId >> 8));
  out.push_back(static_cast<char>(TransactionId & 0xFF));
  out.push_back(0);
  out.push_back(0);
  out.push_back(static_cast<char>(pduLength >> 8));
  out.push_back(static_cast<char>(pduLength & 0xFF));
  out.insert(out.end(), request, request + pduLength);
  if (Socket->write(out.data(), static_cast<qint64>(out.size())) != static_cast<qint64>(out.size()))
    return rc::PortWriteFailed;
  Socket->flush();
  while (Socket->bytesToWrite() > 0) {
    if (!Socket->waitForBytesWritten(std::max(Config->Timeout, 1))) return rc::PortWriteFailed;
  }

  const int expected = replyLength + 4;  // MBAP header and the RTU reply without its CRC
  const int64_t timeout = std::max(Config->Timeout, 0);
  const int64_t deadline = clock_.NowMs() + AttemptBoundMs(*Config);
  int64_t lastActivity = clock_.NowMs();
  uint8_t header[kMbapLength] = {};
  int count = 0;
  char chunk[512];
  for (;;) {
    if (Socket->bytesAvailable() == 0) {
      const int64_t now = clock_.NowMs();
      const int64_t left = std::min(lastActivity + timeout, deadline) - now;
      if (left <= 0) return rc::CommFailure;
      if (!Socket->waitForReadyRead(static_cast<int>(left))) {
        if (!IsOpen()) return rc::CommFailure;  // the peer closed: no reply can come any more
        const int64_t waited = clock_.NowMs() - now;
        if (waited < left) clock_.SleepMs(left - waited);
      }
      continue;
    }
    const qint64 n = Socket->read(chunk, sizeof chunk);
    if (n < 0) return rc::PortReadFailed;
    lastActivity = clock_.NowMs();
    for (qint64 i = 0; i < n; ++i) {
      if (count >= expected) break;  // a reply that was not ours: keep nothing of what follows
      const uint8_t byte = static_cast<uint8_t>(chunk[i]);
      if (count < kMbapLength)
        header[count] = byte;
      else
        reply[count - kMbapLength] = byte;
      ++count;
      const bool sameId = modbus::GetWord(header) == TransactionId;
      if (count == kExceptionLength) {
        if (sameId && reply[0] == request[0] && reply[1] == (request[1] | modbus::kExceptionFlag))
          return ExceptionToResult(reply[2]);
      } else if (count == expected) {
        if (sameId && reply[0] == request[0] && reply[1] == request[1]) return rc::Ok;
      }
    }
  }
}

}  // namespace ovr

/*
 * Serves one RegisterImage over a pseudo-terminal with libmodbus RTU, a loopback Modbus TCP
 * listener, a UDP discovery responder and a line-based control channel. Start opens the
 * descriptors and collects the announcement lines. Run then polls all of them in a single thread,
 * ticks the image on every pass and dispatches each ready descriptor to its accept or serve
 * handler. Received Modbus frames go to Handle, and every event is added to a bounded log. Control
 * commands through Execute can change options_, the faults and the image while the server runs.
 */
#include "sim/Server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>

namespace sim {

namespace {
int64_t NowMs() {
  using namespace std::chrono;
  // Steady clock, so the times given to Tick never go backwards when the wall clock is set.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool SetNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  // The existing flags are kept and O_NONBLOCK is added to them.
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// A socket of `type` bound to address:port (0: any free port), listening when it is a stream; -1 on failure.
int BindLoopback(int type, const std::string& address, int port, int& boundPort) {
  // SO_REUSEADDR is set only on streams, so that a listening port left in TIME_WAIT can be bound
  // again at once.
  const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int on = 1;
  if (type == SOCK_STREAM) setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool bound =
      inet_pton(AF_INET, address.c_str(), &a.sin_addr) == 1 && bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  if (!bound || (type == SOCK_STREAM && listen(fd, 8) != 0)) {
    close(fd);
    return -1;
  }
  socklen_t len = sizeof a;
  // This reads back the port the system picked when the requested port was 0.
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  boundPort = ntohs(a.sin_port);
  return fd;
}

int ListenLoopback(const std::string& address, int port, int& boundPort) {
  return BindLoopback(SOCK_STREAM, address, port, boundPort);
}

int BindUdp(const std::string& address, int port, int& boundPort) {
  // The UDP sockets are non-blocking, so a send or receive that cannot go ahead returns at once.
  return BindLoopback(SOCK_DGRAM | SOCK_NONBLOCK, address, port, boundPort);
}
}  // namespace

std::string Hex(const std::vector<uint8_t>& bytes) {
  // Each byte becomes two uppercase digits with no separator: {0x01, 0xAB} gives "01AB".
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (uint8_t b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

std::string FormatLogEntry(const LogEntry& e) {
  // Empty fields print as "-", so every entry has exactly five space-separated words.
  return std::to_string(e.seq) + " " + e.transport + " " + (e.request.empty() ? "-" : Hex(e.request)) + " " +
         (e.reply.empty() ? "-" : Hex(e.reply)) + " " + (e.note.empty() ? "-" : e.note);
}

bool IsLoopback(const std::string& address) {
  in_addr a{};
  // Only addresses whose first byte is 127 pass.
  return inet_pton(AF_INET, address.c_str(), &a) == 1 && (ntohl(a.s_addr) >> 24) == 127;
}

bool ParseLine(const std::string& text, LineSettings& line) {
  std::string t = text;
  // Commas become spaces, so "9600,even,2" and "9600 E 2" both give 9600 baud, parity 2 and 2 stop
  // bits. `line` is left unchanged on any failure.
  std::replace(t.begin(), t.end(), ',', ' ');
  const std::vector<std::string> w = Words(t);
  if (w.size() != 3) return false;
  long baud = 0, stop = 0;
  if (!ParseNumber(w[0], 50, 4000000, baud) || !ParseNumber(w[2], 1, 2, stop)) return false;
  int parity = -1;
  if (w[1] == "none" || w[1] == "0" || w[1] == "N") parity = 0;
  if (w[1] == "odd" || w[1] == "1" || w[1] == "O") parity = 1;
  if (w[1] == "even" || w[1] == "2" || w[1] == "E") parity = 2;
  if (parity < 0) return false;
  line.baudRate = static_cast<int>(baud);
  line.parity = parity;
  line.stopBits = static_cast<int>(stop);
  return true;
}

Server::Server(RegisterImage& image, Faults& faults) : image_(image), faults_(faults) {}

Server::~Server() {
  for (int fd : tcpClients_) close(fd);
  for (auto& c : controls_) close(c.fd);
  if (rtu_) {
    modbus_set_socket(rtu_, -1);
    modbus_free(rtu_);
  }
  if (tcp_) {
    modbus_set_socket(tcp_, -1);
    modbus_free(tcp_);
  }
  // Descriptors that were never opened are still -1 and are skipped.
  for (int fd : {master_, slaveKeep_, listen_, controlListen_, udp_, shim_[0], shim_[1]})
    if (fd >= 0) close(fd);
  for (int fd : answerSockets_) close(fd);
  if (logFile_) fclose(logFile_);
}

void Server::ResetRtuContext() {
  if (rtu_) {
    modbus_set_socket(rtu_, -1);
    modbus_free(rtu_);
  }
  // The line settings given here are never applied: the context only frames and parses on the terminal.
  rtu_ = modbus_new_rtu(slavePath_.c_str(), 38400, 'N', 8, 1);
  // The context reads and writes the pseudo-terminal's master side, and waits up to 100 ms between
  // the bytes of a frame.
  modbus_set_slave(rtu_, options_.slave);
  modbus_set_socket(rtu_, master_);
  modbus_set_byte_timeout(rtu_, 0, 100000);
}

bool Server::Start(const Options& options, std::string& error) {
  options_ = options;
  if (!IsLoopback(options_.address)) {
    error = "the address must be in 127.0.0.0/8";
    return false;
  }
  // Start returns at the first failure; the descriptors it has already opened are closed by the
  // destructor.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, shim_) != 0 || !SetNonBlocking(shim_[1])) {
    error = "cannot create the frame capture";
    return false;
  }
  if (!options_.logFile.empty() && !(logFile_ = fopen(options_.logFile.c_str(), "a"))) {
    error = "cannot open the log file " + options_.logFile;
    return false;
  }
  std::vector<std::string>& lines = lines_;
  lines.clear();
  if (options_.rtu) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0 || !ptsname(master_)) {
      error = "cannot create a pseudo-terminal";
      return false;
    }
    slavePath_ = ptsname(master_);
    // The slave side is held open so that LineMatches can read the settings a client sets on the
    // terminal, and so that the terminal stays open while no client has it.
    slaveKeep_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveKeep_ < 0) {
      error = "cannot open " + slavePath_;
      return false;
    }
    termios tio{};
    tcgetattr(slaveKeep_, &tio);
    // Raw mode, so that bytes pass through unchanged in both directions.
    cfmakeraw(&tio);
    tcsetattr(slaveKeep_, TCSANOW, &tio);
    SetNonBlocking(master_);
    ResetRtuContext();
    lines.push_back("rtu " + slavePath_);
  }
  if (options_.tcp) {
    int port = 0;
    // With port 0 the system picks the port. That port is what gets announced, and the image is
    // told it so its Ethernet registers show it.
    listen_ = ListenLoopback(options_.address, options_.tcpPort, port);
    if (listen_ < 0) {
      error = "cannot listen on " + options_.address + ":" + std::to_string(options_.tcpPort);
      return false;
    }
    tcpPort_ = port;
    // The context is used only for framing: ServeTcp points it at each client's socket in turn.
    tcp_ = modbus_new_tcp(options_.address.c_str(), port);
    image_.SetTcpEndpoint(options_.address, port);
    modbus_set_byte_timeout(tcp_, 0, 100000);
    lines.push_back("tcp " + options_.address + ":" + std::to_string(port));
  }
  // A negative port switches discovery off.
  if (options_.udpPort >= 0) {
    int port = 0;
    udp_ = BindUdp(options_.address, options_.udpPort, port);
    if (udp_ < 0) {
      error = "cannot receive UDP on " + options_.address + ":" + std::to_string(options_.udpPort);
      return false;
    }
    // One extra socket on a free port for each address in answerFrom, so the answer comes from the
    // address of every device.
    for (const std::string& from : options_.answerFrom) {
      int unused = 0;
      const int fd = BindUdp(from, 0, unused);
      if (fd < 0) {
        error = "cannot answer from " + from;
        return false;
      }
      answerSockets_.push_back(fd);
    }
    lines.push_back("udp " + options_.address + ":" + std::to_string(port));
  }
  if (options_.control) {
    int controlPort = 0;
    controlListen_ = ListenLoopback(options_.address, options_.controlPort, controlPort);
    if (controlListen_ < 0) {
      error = "cannot listen for control on " + options_.address;
      return false;
    }
    lines.push_back("control " + options_.address + ":" + std::to_string(controlPort));
  }
  return true;
}

void Server::Run(const volatile bool& stop) {
  while (!stop && !quit_) {
    std::vector<pollfd> fds;
    auto add = [&](int fd) { fds.push_back(pollfd{fd, POLLIN, 0}); };
    if (master_ >= 0) add(master_);
    if (listen_ >= 0) add(listen_);
    if (controlListen_ >= 0) add(controlListen_);
    if (udp_ >= 0) add(udp_);
    // Fixed descriptors come first, in a known order, then TCP clients, then control clients. The
    // walk over fds below must follow the same order as the adds.
    const size_t firstTcp = fds.size();
    for (int fd : tcpClients_) add(fd);
    const size_t firstControl = fds.size();
    for (auto& c : controls_) add(c.fd);

    // The 20 ms timeout makes the image tick and the stop flags get checked even when nothing
    // arrives.
    const int n = poll(fds.data(), fds.size(), 20);
    image_.Tick(NowMs());
    if (n <= 0) continue;

    size_t i = 0;
    if (master_ >= 0 && (fds[i++].revents & POLLIN)) ServeRtu();
    if (listen_ >= 0 && (fds[i++].revents & POLLIN)) AcceptTcp();
    if (controlListen_ >= 0 && (fds[i++].revents & POLLIN)) AcceptControl();
    if (udp_ >= 0 && (fds[i++].revents & POLLIN)) ServeDiscovery();
    std::vector<int> readyTcp;
    // Ready descriptors are collected first because serving one can close it and remove it from
    // the list. The membership check then skips clients that are already gone.
    for (size_t k = firstTcp; k < firstControl; ++k)
      if (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) readyTcp.push_back(fds[k].fd);
    for (int fd : readyTcp)
      if (std::find(tcpClients_.begin(), tcpClients_.end(), fd) != tcpClients_.end()) ServeTcp(fd);
    std::vector<int> readyControl;
    for (size_t k = firstControl; k < fds.size(); ++k)
      if (fds[k].revents & (POLLIN | POLLHUP | POLLERR)) readyControl.push_back(fds[k].fd);
    for (int fd : readyControl) {
      auto it = std::find_if(controls_.begin(), controls_.end(), [fd](const ControlClient& c) { return c.fd == fd; });
      if (it != controls_.end() && !ServeControl(*it)) {
        close(it->fd);
        controls_.erase(it);
      }
    }
  }
}

void Server::AcceptTcp() {
  // One connection is accepted per ready poll; more pending connections are picked up on later
  // passes.
  const int fd = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
  if (fd < 0) return;
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  tcpClients_.push_back(fd);
}

void Server::CloseTcpClient(int fd) {
  close(fd);
  tcpClients_.erase(std::remove(tcpClients_.begin(), tcpClients_.end(), fd), tcpClients_.end());
}

void Server::ServeTcp(int fd) {
  uint8_t request[MODBUS_TCP_MAX_ADU_LENGTH];
  modbus_set_socket(tcp_, fd);
  // A single context serves all TCP clients, one request at a time, because its socket is switched
  // before each receive.
  const int length = modbus_receive(tcp_, request);
  if (length <= 0) {
    CloseTcpClient(fd);  // closed by the peer, or not Modbus
    return;
  }
  Handle(tcp_, fd, true, request, length);
}

void Server::ServeRtu() {
  uint8_t request[MODBUS_RTU_MAX_ADU_LENGTH];
  const int length = modbus_receive(rtu_, request);
  if (length > 0) {
    Handle(rtu_, master_, false, request, length);
    return;
  }
  LogEntry e;
  e.transport = "rtu";
  if (length == 0) {
    // A request to another slave: ignored. The context would take the next frame for that slave's reply, so
    // it starts afresh instead.
    const int n = request[1] == 15 || request[1] == 16 ? 9 + request[6] : 8;
    e.request.assign(request, request + std::min(n, MODBUS_RTU_MAX_ADU_LENGTH));
    e.note = "another-slave";
    ResetRtuContext();
  } else {
    e.note = std::string("bad-frame:") + modbus_strerror(errno);
    // Spaces become underscores so the note stays one word of its log line.
    for (char& c : e.note)
      if (c == ' ') c = '_';
  }
  Log(std::move(e));
}

void Server::AcceptControl() {
  const int fd = accept4(controlListen_, nullptr, nullptr, SOCK_CLOEXEC);
  // Each control client keeps its own buffer of partial input until a newline arrives.
  if (fd >= 0) controls_.push_back(ControlClient{fd, {}});
}

void Server::ServeDiscovery() {
  uint8_t buf[512];
  sockaddr_in from{};
  socklen_t len = sizeof from;
  // One datagram is read per ready poll; a datagram longer than 512 bytes is truncated.
  const ssize_t n = recvfrom(udp_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
  if (n < 0) return;
  LogEntry e;
  e.transport = "udp";
  e.request.assign(buf, buf + n);
  // Only the question is answered, so that answers never start a conversation between two simulators.
  static const uint8_t kQuestion[] = {'O', '2', '?'};
  if (n != sizeof kQuestion || std::memcmp(buf, kQuestion, sizeof kQuestion) != 0) {
    e.note = "not-the-question";
  } else {
    static const uint8_t kAnswer[] = {'O', '2', '!'};
    int answered = 0;
    // The answer is sent once from each answer socket, and the note records how many sends went
    // through completely.
    for (int fd : answerSockets_)
      if (sendto(fd, kAnswer, sizeof kAnswer, 0, reinterpret_cast<sockaddr*>(&from), len) == sizeof kAnswer) ++answered;
    e.reply.assign(kAnswer, kAnswer + sizeof kAnswer);
    e.note = "answered-" + std::to_string(answered);
  }
  Log(std::move(e));
}

bool Server::ServeControl(ControlClient& client) {
  char buf[4096];
  const ssize_t n = read(client.fd, buf, sizeof buf);
  if (n <= 0) return false;
  client.input.append(buf, static_cast<size_t>(n));
  // A client that sends more than 64 KiB without a newline is dropped.
  if (client.input.size() > 65536) return false;
  size_t eol;
  while ((eol = client.input.find('\n')) != std::string::npos) {
    std::string line = client.input.substr(0, eol);
    client.input.erase(0, eol + 1);
    // Lines that end in CRLF are accepted.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string answer = Execute(line) + "\n";
    size_t done = 0;
    // Partial sends are resumed until the whole answer is out. MSG_NOSIGNAL turns a closed peer
    // into an error, which drops the client.
    while (done < answer.size()) {
      const ssize_t w = send(client.fd, answer.data() + done, answer.size() - done, MSG_NOSIGNAL);
      if (w <= 0) return false;
      done += static_cast<size_t>(w);
    }
  }
  return true;
}

void Server::Log(LogEntry entry) {
  // Sequence numbers keep counting through "log clear" and trimming, so "count" reports every
  // request so far and gaps in seq show what was dropped.
  entry.seq = ++seq_;
  if (logFile_) {
    std::fprintf(logFile_, "%s\n", FormatLogEntry(entry).c_str());
    std::fflush(logFile_);
  }
  log_.push_back(std::move(entry));
  // Once the log passes 100000 entries, the oldest 50000 are dropped at once, so trimming does not
  // happen on every entry.
  if (log_.size() > 100000) log_.erase(log_.begin(), log_.begin() + 50000);
}

bool Server::LineMatches() const {
  termios tio{};
  // When the settings cannot be read, the line counts as matching.
  if (tcgetattr(slaveKeep_, &tio) != 0) return true;
  const speed_t want = [](int baud) -> speed_t {
    switch (baud) {
      case 1200: return B1200;
      case 2400: return B2400;
      case 4800: return B4800;
      case 9600: return B9600;
      case 19200: return B19200;
      case 38400: return B38400;
      case 57600: return B57600;
      case 115200: return B115200;
      // A configured speed not in this table gives B0, so it matches only a terminal set to B0.
      default: return B0;
    }
  }(options_.line.baudRate);
  // Only the input speed is compared; parity and stop bits are not checked.
  return cfgetispeed(&tio) == want;
}

void Server::Apply(const AfterReply& after) {
  // Negative or zero fields mean no change. A new slave address reaches the RTU context at once,
  // so the next frame is matched against it.
  if (after.slave >= 0) {
    options_.slave = after.slave;
    if (rtu_) modbus_set_slave(rtu_, after.slave);
  }
  if (after.baudRate > 0) options_.line.baudRate = after.baudRate;
  if (after.parity >= 0) options_.line.parity = after.parity;
  if (after.stopBits > 0) options_.line.stopBits = after.stopBits;
}

namespace {
bool OnOff(const std::vector<std::string>& w, bool& flag) {
  if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return false;
  flag = w[1] == "on";
  return true;
}
}  // namespace

std::string Server::Execute(const std::string& line) {
  const std::vector<std::string> w = Words(line);
  if (w.empty()) return "error empty command";
  const std::string& cmd = w[0];
  long a = 0, b = 0;
  if (cmd == "ping") return "ok";
  if (cmd == "fault") {
    std::string error;
    // The fault spec is the rest of the raw line after the first "fault", with its spacing kept:
    // "fault X 1" passes " X 1".
    return faults_.Add(line.substr(line.find("fault") + 5), error) ? "ok" : "error " + error;
  }
  if (cmd == "faults") return "ok " + faults_.Describe();
  if (cmd == "clear") {
    faults_.Clear();
    return "ok";
  }
  if (cmd == "set") {
    // Values from -32768 to 65535 are accepted; negatives are stored as their 16-bit two's
    // complement.
    if (w.size() < 3 || !ParseNumber(w[1], 0, 0xFFFF, a)) return "error set ADDR VALUE...";
    std::vector<uint16_t> values;
    for (size_t i = 2; i < w.size(); ++i) {
      if (!ParseNumber(w[i], -32768, 0xFFFF, b)) return "error bad value " + w[i];
      values.push_back(static_cast<uint16_t>(b));
    }
    image_.Set(static_cast<uint16_t>(a), values);
    return "ok";
  }
  if (cmd == "get") {
    if (w.size() < 2 || w.size() > 3 || !ParseNumber(w[1], 0, 0xFFFF, a) ||
        (w.size() == 3 && !ParseNumber(w[2], 1, 0x10000, b)))
      return "error get ADDR [COUNT]";
    // One register by default. The range stops at 0xFFFF: "get 65534 5" answers two values.
    if (w.size() == 2) b = 1;
    std::string out = "ok";
    for (long i = a; i < a + b && i <= 0xFFFF; ++i) {
      uint16_t v = 0;
      // A register that Get does not find prints as "-".
      out += image_.Get(static_cast<uint16_t>(i), v) ? " " + std::to_string(v) : " -";
    }
    return out;
  }
  if (cmd == "erase") {
    if (w.size() != 3 || !ParseNumber(w[1], 0, 0xFFFF, a) || !ParseNumber(w[2], 1, 0x10000, b))
      return "error erase ADDR COUNT";
    image_.Erase(static_cast<uint16_t>(a), static_cast<uint32_t>(b));
    return "ok";
  }
  if (cmd == "log") {
    if (w.size() == 2 && w[1] == "clear") {
      log_.clear();
      return "ok";
    }
    // The answer takes several lines: "ok N" and then N entries. Only "log clear" empties the log.
    std::string out = "ok " + std::to_string(log_.size());
    for (const auto& e : log_) out += "\n" + FormatLogEntry(e);
    return out;
  }
  if (cmd == "count") return "ok " + std::to_string(seq_);
  if (cmd == "slave") {
    // 0 is accepted here, whereas --slave requires 1 to 247.
    if (w.size() != 2 || !ParseNumber(w[1], 0, 247, a)) return "error slave N";
    AfterReply after;
    after.slave = static_cast<int>(a);
    Apply(after);
    return "ok";
  }
  if (cmd == "line") {
    LineSettings l;
    // The settings are parsed from the raw text after "line", so commas and spaces both work.
    if (!ParseLine(line.substr(line.find("line") + 4), l)) return "error line BAUD PARITY STOP";
    options_.line = l;
    return "ok";
  }
  if (cmd == "pace") return OnOff(w, options_.pace) ? "ok" : "error pace on|off";
  if (cmd == "strict") return OnOff(w, options_.strictLine) ? "ok" : "error strict on|off";
  if (cmd == "plain") {
    bool plain = false;
    if (!OnOff(w, plain)) return "error plain on|off";
    image_.SetPlain(plain);
    return "ok";
  }
  if (cmd == "quit") {
    quit_ = true;
    return "ok";
  }
  std::string reply;
  // Commands that are not the server's go to the image last; if the image does not know them
  // either, the answer is an error.
  if (image_.Command(w, reply)) return reply;
  return "error unknown command " + cmd;
}

}  // namespace sim

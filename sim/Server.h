#pragma once
// The simulator's transports: Modbus RTU on a pseudo-terminal it creates and Modbus TCP on a loopback address,
// both framed by libmodbus, plus the line-based control channel, the request log and the fault injection.
// One thread: a poll loop serves every socket in turn.
#include <modbus/modbus.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "sim/Faults.h"
#include "sim/RegisterImage.h"

namespace sim {

struct LineSettings {
  int baudRate = 38400;
  int parity = 0;    // 0 none, 1 odd, 2 even
  int stopBits = 1;  // 1 or 2
};

struct Options {
  bool rtu = true;
  bool tcp = true;
  std::string address = "127.0.0.1";  // TCP and control; 127.0.0.0/8 only
  int tcpPort = 0;                    // 0: any free port
  int controlPort = 0;
  int slave = 1;
  LineSettings line;
  bool pace = false;        // RTU replies take their wire time at the line speed
  bool strictLine = false;  // RTU requests are answered only when the terminal's speed is the line speed
  std::string logFile;
  bool control = true;  // the control channel (an extra device of the process has none)
  // The discovery responder: a UDP port on `address` (0: any free port; -1: none) that answers the question
  // "O2?" once from each address of `answerFrom`, as every device on a network answers a broadcast.
  int udpPort = -1;
  std::vector<std::string> answerFrom;
};

struct LogEntry {
  uint64_t seq = 0;
  std::string transport;  // "rtu" or "tcp"
  std::vector<uint8_t> request;
  std::vector<uint8_t> reply;  // as sent, faults included; empty: no reply
  std::string note;            // faults applied, "ignored" ...
};

std::string Hex(const std::vector<uint8_t>& bytes);
// "seq transport request reply note" with "-" for an empty field.
std::string FormatLogEntry(const LogEntry& e);
bool IsLoopback(const std::string& address);
// Parses "BAUD,PARITY,STOP" (parity none|odd|even or 0|1|2; stop 1|2).
bool ParseLine(const std::string& text, LineSettings& line);

class Server {
 public:
  Server(RegisterImage& image, Faults& faults);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Creates the terminal and the sockets; Announcements then say where they are, one "key value" line each.
  bool Start(const Options& options, std::string& error);
  const std::vector<std::string>& Announcements() const { return lines_; }
  // Serves until "quit", Quit or `stop` turns true.
  void Run(const volatile bool& stop);
  // Ends Run from another thread.
  void Quit() { quit_ = true; }
  // The Modbus TCP port listened on (0 without the TCP server).
  int TcpPort() const { return tcpPort_; }

  // One control line -> its answer ("ok ..." or "error ..."; "log" gives "ok N" and N more lines).
  std::string Execute(const std::string& line);

 private:
  struct ControlClient {
    int fd;
    std::string input;
  };

  void ServeRtu();
  void ServeTcp(int fd);
  void AcceptTcp();
  void AcceptControl();
  void ServeDiscovery();
  bool ServeControl(ControlClient& client);
  void CloseTcpClient(int fd);
  void ResetRtuContext();

  void Handle(modbus_t* ctx, int fd, bool tcp, const uint8_t* request, int length);
  std::vector<uint8_t> Answer(modbus_t* ctx, int fd, const uint8_t* request, int length, AfterReply& after);
  std::vector<uint8_t> Capture(modbus_t* ctx, int fd, const std::function<int()>& send);
  std::vector<uint8_t> Frame(modbus_t* ctx, int fd, bool tcp, const uint8_t* request, std::vector<uint8_t> pdu);
  void Send(int fd, bool tcp, const std::vector<uint8_t>& bytes, int gapMs);
  bool LineMatches() const;
  void Apply(const AfterReply& after);
  void Log(LogEntry entry);

  RegisterImage& image_;
  Faults& faults_;
  Options options_;
  std::atomic<bool> quit_{false};
  int tcpPort_ = 0;

  int master_ = -1;     // pseudo-terminal master: the simulator's side of the line
  int slaveKeep_ = -1;  // the simulator keeps the slave side open so the line survives the client's close
  std::string slavePath_;
  modbus_t* rtu_ = nullptr;

  modbus_t* tcp_ = nullptr;
  int listen_ = -1;
  std::vector<int> tcpClients_;

  int controlListen_ = -1;
  int udp_ = -1;
  std::vector<int> answerSockets_;  // one per answering address
  std::vector<std::string> lines_;
  std::vector<ControlClient> controls_;

  int shim_[2] = {-1, -1};  // libmodbus writes its frames here; the simulator sends them on, faults applied
  std::vector<LogEntry> log_;
  uint64_t seq_ = 0;
  FILE* logFile_ = nullptr;
};

}  // namespace sim

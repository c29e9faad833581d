/*
 * Starts the simulator as a child process with its standard output on a pipe, then reads that
 * output line by line up to "ready" to learn the serial path, the TCP endpoints, the UDP port and
 * the control port. It then connects to the control port over TCP. Command sends one line there
 * and reads one answer line. Log reads a header "ok N" and then N further lines from the same
 * socket. ready() is true only when the control connection succeeded, so tests check it before
 * anything else. The destructor asks the simulator to quit, waits about two seconds, and kills it
 * if it is still running.
 */
#pragma once
// Starts ovrel2-sim for a test and talks to its control channel. The simulator dies with the test program.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace ovr::test {

class SimProcess {
 public:
  struct Endpoint {
    std::string host;
    int port = 0;
  };
  struct Entry {
    int seq = 0;
    std::string transport, request, reply, note;  // hex frames, "-" for none
  };

  // The simulator built beside the tests.
  static std::string Path() {
    // A non-empty OVR_BINARY_DIR wins. Otherwise the compile-time OVR_BUILD_DIR is used if
    // defined, else the current directory.
    const char* dir = std::getenv("OVR_BINARY_DIR");
#ifdef OVR_BUILD_DIR
    if (!dir || !*dir) dir = OVR_BUILD_DIR;
#endif
    return std::string(dir ? dir : ".") + "/sim/ovrel2-sim";
  }

  explicit SimProcess(const std::vector<std::string>& args = {"--plain"}) {
    // Everything the child needs is made before the fork: it only calls async-signal-safe functions.
    std::vector<std::string> all{Path()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of all, which stay alive in the child until execv.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    // If the pipe cannot be made, no child is started, and pid_ stays -1 and ready_ stays false.
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // The child gets SIGKILL when the thread that forked it exits.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      // The child's standard output becomes the pipe's write end. Closing both originals lets the
      // parent see end of file once the child exits.
      dup2(out[1], 1);
      close(out[0]);
      close(out[1]);
      execv(argv[0], argv.data());
      // This runs only if execv failed. The parent then reads end of file, and ready_ stays false.
      _exit(127);
    }
    close(out[1]);
    out_ = out[0];
    // Each line may take up to 10 s. The loop ends at "ready", at end of file or on a timeout, and
    // lines without a space are skipped.
    for (std::string line; ReadLine(out_, line, 10000) && line != "ready";) {
      const size_t sp = line.find(' ');
      if (sp == std::string::npos) continue;
      const std::string key = line.substr(0, sp), value = line.substr(sp + 1);
      if (key == "rtu") rtuPath_ = value;
      if (key == "tcp") {
        Endpoint e;
        SplitHostPort(value, e.host, e.port);
        // The first "tcp" line sets tcpHost and tcpPort. Later lines, one per further device, only
        // extend tcpEndpoints.
        if (tcpEndpoints_.empty()) {
          tcpHost_ = e.host;
          tcpPort_ = e.port;
        }
        tcpEndpoints_.push_back(e);
      }
      if (key == "udp") {
        std::string host;
        SplitHostPort(value, host, udpPort_);
      }
      if (key == "control") {
        std::string host;
        int port = 0;
        SplitHostPort(value, host, port);
        // ready_ depends only on this connection, not on having seen "ready".
        control_ = Connect(host, port);
        ready_ = control_ >= 0;
      }
    }
  }

  ~SimProcess() {
    if (control_ >= 0) {
      Command("quit");
      close(control_);
    }
    if (pid_ > 0) {
      // Up to 200 checks 10 ms apart, about two seconds, before the child is killed.
      for (int i = 0; i < 200; ++i) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
          pid_ = -1;
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (pid_ > 0) {
        kill(pid_, SIGKILL);
        // The blocking waitpid reaps the killed child.
        waitpid(pid_, nullptr, 0);
      }
    }
    if (out_ >= 0) close(out_);
  }

  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  bool ready() const { return ready_; }
  const std::string& rtuPath() const { return rtuPath_; }
  const std::string& tcpHost() const { return tcpHost_; }
  int tcpPort() const { return tcpPort_; }
  // Every device's Modbus TCP server (with --devices N), the first device's first.
  const std::vector<Endpoint>& tcpEndpoints() const { return tcpEndpoints_; }
  // The discovery responder's UDP port (0 without --udp-port).
  int udpPort() const { return udpPort_; }

  // Sends one control line and returns the answer's first line.
  std::string Command(const std::string& line) {
    const std::string l = line + "\n";
    // MSG_NOSIGNAL makes a closed control socket return an error instead of raising SIGPIPE. A
    // short send counts as failure too.
    if (control_ < 0 || send(control_, l.data(), l.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(l.size()))
      return "error no control";
    std::string answer;
    return ReadLine(control_, answer, 10000) ? answer : "error no answer";
  }

  std::vector<Entry> Log() {
    std::vector<Entry> entries;
    const std::string head = Command("log");
    if (head.rfind("ok ", 0) != 0) return entries;
    // For "ok 12", n is 12 and twelve more lines are read. A timeout ends the list early.
    const int n = std::atoi(head.c_str() + 3);
    for (int i = 0; i < n; ++i) {
      std::string line;
      if (!ReadLine(control_, line, 10000)) break;
      std::istringstream in(line);
      Entry e;
      in >> e.seq >> e.transport >> e.request >> e.reply >> e.note;
      entries.push_back(e);
    }
    return entries;
  }

  // The answer to "log clear" is discarded.
  void ClearLog() { Command("log clear"); }

 private:
  static void SplitHostPort(const std::string& text, std::string& host, int& port) {
    const size_t colon = text.rfind(':');
    host = text.substr(0, colon);
    port = std::atoi(text.c_str() + colon + 1);
  }

  static int Connect(const std::string& host, int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    // host must be a dotted IPv4 address.
    inet_pton(AF_INET, host.c_str(), &a.sin_addr);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
  }

  // One line from fd (byte by byte, so nothing of the next line is taken), within timeoutMs.
  static bool ReadLine(int fd, std::string& line, int timeoutMs) {
    line.clear();
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      // The timeout applies to each byte, so a slowly trickling line can take longer than
      // timeoutMs in total.
      if (poll(&p, 1, timeoutMs) <= 0) return false;
      char c;
      // End of file or a read error returns false, leaving the partial line in line.
      if (read(fd, &c, 1) != 1) return false;
      if (c == '\n') return true;
      line += c;
    }
  }

  // -1 while no child was started, or once it has been reaped.
  pid_t pid_ = -1;
  int out_ = -1;
  // -1 until the control connection succeeds. Command refuses to send while it is -1.
  int control_ = -1;
  bool ready_ = false;
  std::string rtuPath_, tcpHost_;
  int tcpPort_ = 0;
  std::vector<Endpoint> tcpEndpoints_;
  int udpPort_ = 0;
};

}  // namespace ovr::test

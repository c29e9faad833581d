// ovrel2-sim: a simulated Ovrel 2 transducer on Modbus RTU (pseudo-terminal) and Modbus TCP (loopback).
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sim/Devices.h"
#include "sim/Faults.h"
#include "sim/RegisterImage.h"
#include "sim/Server.h"

namespace {

volatile bool g_stop = false;
void OnSignal(int) { g_stop = true; }

const char* kUsage =
    "Usage: ovrel2-sim [options]\n"
    "A simulated Ovrel 2 transducer: Modbus RTU on a new pseudo-terminal and Modbus TCP on a loopback address.\n"
    "On start it prints one line per service, then \"ready\":\n"
    "  rtu /dev/pts/N            the terminal to open as the serial port (first line when RTU is on)\n"
    "  tcp 127.0.0.1:PORT        the Modbus TCP server (one line per device)\n"
    "  udp 127.0.0.1:PORT        the discovery responder (with --udp-port)\n"
    "  control 127.0.0.1:PORT    the control channel (one command a line, one answer a line)\n"
    "\n"
    "Options:\n"
    "  --no-rtu                  no pseudo-terminal\n"
    "  --no-tcp                  no Modbus TCP server\n"
    "  --address A               loopback address for TCP and control (127.0.0.0/8 only; default 127.0.0.1)\n"
    "  --tcp-port P              Modbus TCP port (default 0: any free port)\n"
    "  --control-port P          control port (default 0: any free port)\n"
    "  --slave N                 RTU slave address (default 1); TCP answers any unit id\n"
    "  --devices N               play N devices (1..32), served over Modbus TCP on one port at the N addresses\n"
    "                            from --address on (127.0.0.1, 127.0.0.2, ...); the first is also on the serial\n"
    "                            line and is the one the control channel reaches; the others take the next serial\n"
    "                            numbers and MAC addresses\n"
    "  --udp-port P              answer the discovery question \"O2?\" on this UDP port of --address (0: any free\n"
    "                            port), once from the address of every device\n"
    "  --line BAUD,PARITY,STOP   the device's line settings (default 38400,none,1)\n"
    "  --pace                    RTU replies take their wire time at the line speed\n"
    "  --strict-line             answer RTU requests only when the terminal is set to the line speed\n"
    "  --plain                   plain register store instead of the transducer's image\n"
    "  --set ADDR=V[,V...]       put values into the image (repeatable)\n"
    "  --fault 'SPEC'            switch a fault on (repeatable; see below)\n"
    "  --log FILE                append every request to FILE\n"
    "  --help                    this text\n";

const char* kControl =
    "\nControl commands (answers: \"ok ...\" or \"error ...\"):\n"
    "  ping | quit\n"
    "  fault SPEC | faults | clear              switch a fault on, list them, switch them all off\n"
    "  set ADDR V... | get ADDR [N] | erase ADDR N   registers of the image (\"-\": not in the image)\n"
    "  log                                      \"ok N\", then N lines: SEQ rtu|tcp REQUEST REPLY NOTE\n"
    "                                           (hex frames as they went over the wire, \"-\" for none)\n"
    "  log clear | count                        forget the log | number of requests so far\n"
    "  slave N | line BAUD PARITY STOP | pace on|off | strict on|off | plain on|off\n"
    "\nFaults (SPEC):\n";

bool Number(const char* text, long min, long max, int& out) {
  long v = 0;
  if (!sim::ParseNumber(text, min, max, v)) return false;
  out = static_cast<int>(v);
  return true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "ovrel2-sim: %s (see --help)\n", message.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  sim::Options options;
  sim::RegisterImage image;
  sim::Faults faults;
  int devices = 1;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    const size_t eq = arg.find('=');
    const bool hasInline = arg.rfind("--", 0) == 0 && eq != std::string::npos;
    if (hasInline) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
    }
    auto need = [&](std::string& out) {
      if (hasInline) {
        out = value;
        return true;
      }
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      std::printf("%s%s%s%s", kUsage, sim::RegisterImage::OptionHelp().c_str(), kControl,
                  sim::Faults::Help().c_str());
      const std::string more = sim::RegisterImage::CommandHelp();
      if (!more.empty()) std::printf("\nImage commands:\n%s", more.c_str());
      return 0;
    } else if (arg == "--no-rtu") {
      options.rtu = false;
    } else if (arg == "--no-tcp") {
      options.tcp = false;
    } else if (arg == "--pace") {
      options.pace = true;
    } else if (arg == "--strict-line") {
      options.strictLine = true;
    } else if (arg == "--plain") {
      image.SetPlain(true);
    } else if (arg == "--address") {
      if (!need(options.address) || !sim::IsLoopback(options.address)) return Fail("--address needs 127.x.x.x");
    } else if (arg == "--tcp-port") {
      if (!need(v) || !Number(v.c_str(), 0, 65535, options.tcpPort)) return Fail("bad --tcp-port");
    } else if (arg == "--control-port") {
      if (!need(v) || !Number(v.c_str(), 0, 65535, options.controlPort)) return Fail("bad --control-port");
    } else if (arg == "--slave") {
      if (!need(v) || !Number(v.c_str(), 1, 247, options.slave)) return Fail("bad --slave");
    } else if (arg == "--devices") {
      if (!need(v) || !Number(v.c_str(), 1, 32, devices)) return Fail("bad --devices");
    } else if (arg == "--udp-port") {
      if (!need(v) || !Number(v.c_str(), 0, 65535, options.udpPort)) return Fail("bad --udp-port");
    } else if (arg == "--line") {
      if (!need(v) || !sim::ParseLine(v, options.line)) return Fail("bad --line");
    } else if (arg == "--log") {
      if (!need(options.logFile)) return Fail("--log needs a file");
    } else if (arg == "--fault") {
      std::string error;
      if (!need(v) || !faults.Add(v, error)) return Fail("bad --fault: " + error);
    } else if (arg == "--set") {
      if (!need(v)) return Fail("--set needs ADDR=V,...");
      const size_t sep = v.find('=');
      int addr = 0;
      if (sep == std::string::npos || !Number(v.substr(0, sep).c_str(), 0, 0xFFFF, addr)) return Fail("bad --set");
      std::string list = v.substr(sep + 1);
      for (char& c : list)
        if (c == ',') c = ' ';
      std::vector<uint16_t> values;
      for (const auto& w : sim::Words(list)) {
        int x = 0;
        if (!Number(w.c_str(), -32768, 0xFFFF, x)) return Fail("bad --set value " + w);
        values.push_back(static_cast<uint16_t>(x));
      }
      image.Set(static_cast<uint16_t>(addr), values);
    } else if (arg.rfind("--", 0) == 0) {
      // Options of the register image; a value follows unless the next word is an option.
      if (!hasInline && i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) value = argv[++i];
      std::string error;
      if (!image.Option(arg.substr(2), value, error)) return Fail("unknown option " + arg);
      if (!error.empty()) return Fail(error);
    } else {
      return Fail("unexpected argument " + arg);
    }
  }
  if (!options.rtu && !options.tcp) return Fail("nothing to serve");

  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);

  image.SetLine(options.slave, options.line.baudRate, options.line.parity, options.line.stopBits);
  std::vector<std::string> addresses;
  if (!sim::DeviceAddresses(options.address, devices, addresses)) return Fail("--devices leaves 127.0.0.0/8");
  if (devices > 1 && !options.tcp) return Fail("--devices needs the Modbus TCP server");
  options.answerFrom = addresses;

  // The other devices, each with its own image and TCP server on the first device's port at its own address.
  struct Extra {
    std::unique_ptr<sim::RegisterImage> image = std::make_unique<sim::RegisterImage>();
    sim::Faults faults;
    std::unique_ptr<sim::Server> server;
  };
  std::unique_ptr<sim::Server> server;
  std::vector<std::unique_ptr<Extra>> extras;
  std::string error;
  for (int attempt = 0;; ++attempt) {
    extras.clear();
    server = std::make_unique<sim::Server>(image, faults);
    if (!server->Start(options, error)) {
      std::fprintf(stderr, "ovrel2-sim: %s\n", error.c_str());
      return 1;
    }
    bool started = true;
    for (int k = 1; k < devices && started; ++k) {
      auto extra = std::make_unique<Extra>();
      extra->image->SetPlain(image.Plain());
      extra->image->SetDevice(sim::SiblingDevice(image.Device(), k));
      extra->image->SetLine(options.slave, options.line.baudRate, options.line.parity, options.line.stopBits);
      sim::Options o;
      o.rtu = false;
      o.control = false;
      o.address = addresses[static_cast<size_t>(k)];
      o.tcpPort = server->TcpPort();
      o.pace = options.pace;
      extra->server = std::make_unique<sim::Server>(*extra->image, extra->faults);
      started = extra->server->Start(o, error);
      extras.push_back(std::move(extra));
    }
    if (started) break;
    // The port the system chose for the first address may be taken at another one: try another port.
    if (options.tcpPort != 0 || attempt >= 20) {
      std::fprintf(stderr, "ovrel2-sim: %s\n", error.c_str());
      return 1;
    }
  }
  for (const auto& line : server->Announcements()) std::printf("%s\n", line.c_str());
  for (const auto& extra : extras)
    for (const auto& line : extra->server->Announcements()) std::printf("%s\n", line.c_str());
  std::printf("ready\n");
  std::fflush(stdout);

  const volatile bool never = false;
  std::vector<std::thread> threads;
  for (const auto& extra : extras) threads.emplace_back([&never, s = extra->server.get()] { s->Run(never); });
  server->Run(g_stop);
  for (const auto& extra : extras) extra->server->Quit();
  for (auto& t : threads) t.join();
  return 0;
}

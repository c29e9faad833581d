#pragma once
// A simulated transducer reached over Modbus TCP on loopback, with the device object and the main window's image
// list that the live windows are given.
#include <memory>
#include <string>
#include <vector>

#include "comm/TCommEthernet.h"
#include "comm/TOvrel2.h"
#include "resources/ImageList.h"
#include "tests/sim/SimProcess.h"

namespace ovr::test {

class SimDevice {
 public:
  explicit SimDevice(std::vector<std::string> args = {}) : sim_(WithTcpOnly(std::move(args))) {
    config_.SetIpAdr(sim_.tcpHost());
    config_.SetPort(sim_.tcpPort());
    config_.SetTimeout(1000);  // a reply that comes is never waited for this long, even on a loaded machine
    config_.SetTimeReverse(0);
    config_.SetMaxRetry(2);
    link_ = std::make_unique<TCommEthernet>(&config_);
  }

  bool ready() const { return sim_.ready(); }
  SimProcess& sim() { return sim_; }
  TCommEthernet& link() { return *link_; }
  TConfigCommEthernet& config() { return config_; }
  TOvrel2 Device;
  ImageList Images = MakeMainImageList();

  // The value of one register of the image, -1 when it cannot be read.
  int Get(uint16_t address) {
    const std::string answer = sim_.Command("get " + std::to_string(address));
    return answer.rfind("ok ", 0) == 0 && answer.size() > 3 && answer[3] != '-' ? std::stoi(answer.substr(3)) : -1;
  }

  // The command words (hex, as in the log) of every write to the command register since the log was cleared.
  std::vector<std::string> Commands() {
    std::vector<std::string> commands;
    for (const SimProcess::Entry& e : sim_.Log()) {
      // MBAP (14 hex digits), then function 10, register D000, count, byte count, the words.
      if (e.request.size() > 26 && e.request.compare(14, 6, "10D000") == 0) commands.push_back(e.request.substr(26));
    }
    return commands;
  }

 private:
  static std::vector<std::string> WithTcpOnly(std::vector<std::string> args) {
    args.push_back("--no-rtu");
    return args;
  }

  SimProcess sim_;
  TConfigCommEthernet config_;
  std::unique_ptr<TCommEthernet> link_;
};

}  // namespace ovr::test

/*
 * Starts the simulator with the caller's options plus a fixed 38400 8N1 line, then builds a
 * configuration and a TCommRS485 or TCommEthernet link aimed at it. The link gets the address of a
 * member configuration. Members are destroyed in reverse order, so link_ goes before both
 * configurations.
 */
#pragma once
// A simulated transducer and our link to it, over RTU (pseudo-terminal) or Modbus TCP (loopback).
#include <memory>
#include <string>
#include <vector>

#include "comm/TCommEthernet.h"
#include "comm/TCommRS485.h"
#include "tests/sim/SimProcess.h"

namespace ovr::test {

enum class Transport { Rtu, Tcp };

inline const char* TransportName(Transport t) { return t == Transport::Rtu ? "Rtu" : "Tcp"; }

class DeviceSimLink {
 public:
  // The simulator runs the device image with these options and the line 38400 8N1.
  DeviceSimLink(Transport transport, std::vector<std::string> simArgs) : transport_(transport), sim_(WithLine(simArgs)) {
    // If the simulator failed to start, link_ stays null and ready() returns false without
    // dereferencing it.
    if (!sim_.ready()) return;
    if (transport == Transport::Rtu) {
      rtuConfig_.SetPortName(sim_.rtuPath());
      rtuConfig_.SetBaudRate(38400);
      Tune(rtuConfig_);
      link_ = std::make_unique<TCommRS485>(&rtuConfig_);
    } else {
      tcpConfig_.SetIpAdr(sim_.tcpHost());
      tcpConfig_.SetPort(sim_.tcpPort());
      Tune(tcpConfig_);
      link_ = std::make_unique<TCommEthernet>(&tcpConfig_);
    }
  }

  // Opens the link on every call; a failed simulator or a missing link gives false before any
  // open.
  bool ready() { return sim_.ready() && link_ && link_->Open() == rc::Ok; }
  TCommBase& link() { return *link_; }
  SimProcess& sim() { return sim_; }
  TConfigCommBase& config() {
    // The cast gives both branches of the conditional the same base type.
    return transport_ == Transport::Rtu ? static_cast<TConfigCommBase&>(rtuConfig_) : tcpConfig_;
  }
  Transport transport() const { return transport_; }

 private:
  static std::vector<std::string> WithLine(std::vector<std::string> args) {
    args.insert(args.end(), {"--line", "38400,none,1"});
    return args;
  }
  static void Tune(TConfigCommBase& c) {
    // Both transports get the same timeout and retry settings, which the fault tests rely on.
    c.SetTimeout(150);
    c.SetTimeReverse(0);
    c.SetMaxRetry(3);
  }

  Transport transport_;
  SimProcess sim_;
  TConfigCommRS485 rtuConfig_;
  TConfigCommEthernet tcpConfig_;
  std::unique_ptr<TCommBase> link_;
};

}  // namespace ovr::test

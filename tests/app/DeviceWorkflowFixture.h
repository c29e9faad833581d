#pragma once
// The main window against ovrel2-sim: the program's forms, the PC link dialog pointed at the simulator over
// Modbus TCP (loopback) or RTU (its pseudo-terminal), a clock that skips the write's 2000 ms wait and counts
// it, and helpers to read the simulator's configuration registers.
#include <gtest/gtest.h>

#include <QComboBox>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TFormCommPC.h"
#include "app/TStatusBar.h"
#include "comm/ResultCode.h"
#include "model/ResString.h"
#include "platform/Clock.h"
#include "platform/qt/QtText.h"
#include "tests/common/ScriptedMessages.h"
#include "tests/sim/SimProcess.h"

namespace ovr::test {

enum class Road { Tcp, Rtu };

inline void PrintTo(Road r, std::ostream* out) { *out << (r == Road::Tcp ? "tcp" : "rtu"); }

// Real time, except that waits of a second or more are counted and skipped.
class SkipLongWaits : public SystemClock {
 public:
  void SleepMs(int64_t ms) override {
    if (ms >= 1000)
      skipped.push_back(ms);
    else
      SystemClock::SleepMs(ms);
  }
  std::vector<int64_t> skipped;
};

// The configuration registers of the device, as the simulator holds them.
struct DeviceBlocks {
  std::string param, rs485, ethernet, channels, cards, limit;
  bool operator==(const DeviceBlocks&) const = default;
};

inline void PrintTo(const DeviceBlocks& b, std::ostream* out) {
  *out << "E000 " << b.param << " | E100 " << b.rs485 << " | E200 " << b.ethernet << " | E300 " << b.channels
       << " | F000 " << b.cards << " | F878 " << b.limit;
}

class DeviceWorkflowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Tests talk to loopback only: a write must never have moved the PC link elsewhere.
    if (FormCommPC && !FormCommPC->GetConfigEthernet()->IpAdr.empty()) {
      EXPECT_EQ(FormCommPC->GetConfigEthernet()->IpAdr.rfind("127.", 0), 0u);
    }
    forms_.reset();
    sim_.reset();
    SetClock(nullptr);
  }

  // Starts the simulator (line 38400 8N1, slave 1) and the program's forms, with the PC link on `road`.
  void Start(Road road, std::vector<std::string> simArgs) {
    simArgs.insert(simArgs.end(), {"--line", "38400,none,1"});
    if (road == Road::Tcp) simArgs.push_back("--no-rtu");
    sim_ = std::make_unique<SimProcess>(simArgs);
    ASSERT_TRUE(sim_->ready());
    SetClock(&clock_);
    forms_ = std::make_unique<TForms>();
    TFormCommPC& pc = *FormCommPC;
    if (road == Road::Tcp) {
      SelectLinkType(3);
      TConfigCommEthernet& e = *pc.GetConfigEthernet();
      e.SetIpAdr(sim_->tcpHost());
      e.SetPort(sim_->tcpPort());
      Tune(e);
    } else {
      SelectLinkType(2);
      TConfigCommRS485& s = *pc.GetConfigRS485();
      s.SetPortName(sim_->rtuPath());
      s.SetBaudRate(38400);
      s.SetParity(0);
      s.SetStopBits(0);
      s.SetAdrEsc(1);
      Tune(s);
    }
    Form1->CreateLink();
    Form1->UpdateActions();
    // A write over an Ethernet PC link moves the link to the configuration's Ethernet part: keep it on the
    // simulator (a read of an Ethernet model puts the simulator's own address there too).
    Form1->Config.Comm.Ethernet.SetAdrIP(sim_->tcpHost());
    Form1->Config.Comm.Ethernet.SetPortEcoute(sim_->tcpPort());
  }

  static void Tune(TConfigCommBase& c) {
    c.SetTimeout(120);
    c.SetTimeReverse(0);
    c.SetMaxRetry(3);
  }

  void SelectLinkType(int type) {
    QComboBox* box = FormCommPC->CBTypeCommPC;
    for (int i = 0; i < box->count(); ++i) {
      box->setCurrentIndex(i);
      if (FormCommPC->GetCommType() == type) return;
    }
    FAIL() << "no link type " << type;
  }

  TForm1& W() { return *Form1; }
  SimProcess& Sim() { return *sim_; }

  // The status text and icon of the main window.
  std::string StatusText() { return ToAnsi(W().StatusBar->PanelText(2)); }
  static std::string Text(int id) { return LoadResString(id); }
  static std::string CodeText(TResultCode code) { return LoadResString(29999 + code); }

  std::string Get(uint16_t first, int count) {
    const std::string answer = sim_->Command("get " + std::to_string(first) + " " + std::to_string(count));
    EXPECT_EQ(answer.rfind("ok", 0), 0u) << answer;
    return answer.size() > 3 ? answer.substr(3) : std::string();
  }
  std::vector<uint16_t> Words(uint16_t first, int count) {
    std::istringstream in(Get(first, count));
    std::vector<uint16_t> words;
    for (unsigned v = 0; in >> v;) words.push_back(static_cast<uint16_t>(v));
    return words;
  }
  DeviceBlocks Blocks() {
    return {Get(0xE000, 12), Get(0xE100, 6), Get(0xE200, 7), Get(0xE300, 96), Get(0xF000, 6), Get(0xF878, 1)};
  }
  void Set(uint16_t first, const std::vector<uint16_t>& values) {
    std::string line = "set " + std::to_string(first);
    for (uint16_t v : values) line += " " + std::to_string(v);
    ASSERT_EQ(sim_->Command(line), "ok");
  }
  // The command words the simulator received, in order (first word of every write to 0xD000).
  std::vector<std::string> Commands() {
    std::vector<std::string> out;
    for (const SimProcess::Entry& e : sim_->Log()) {
      const std::string pdu = e.transport == "tcp" && e.request.size() > 12 ? e.request.substr(12) : e.request;
      if (pdu.size() >= 18 && pdu.substr(2, 2) == "10") out.push_back(pdu.substr(14, 4));
    }
    return out;
  }

  SkipLongWaits clock_;
  std::unique_ptr<SimProcess> sim_;
  std::unique_ptr<TForms> forms_;
};

}  // namespace ovr::test

#pragma once
// Fakes of the device search: a link whose devices answer for chosen settings, a view that records what the
// search shows, a UDP side that delivers scripted answers while the search lets messages run, and ARP answers.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comm/DeviceSearch.h"

namespace ovr::test {

// The settings a probe opened the link with.
struct OpenedWith {
  AnsiString port, ip;
  int32_t baud = 0, timeout = 0, maxRetry = 0, tcpPort = 0;
  uint8_t parity = 0, stop = 0, address = 0;
};

struct FakeDevice {
  uint16_t modelCode = 21019;  // MX19
  AnsiString serial = "O2A0000001";
  std::optional<std::vector<uint16_t>> mac = std::vector<uint16_t>{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
  int ethernetPort = 502;  // the port its Ethernet block reports
  TResultCode ethernetResult = 0;
  int listenPort = 502;  // the Modbus TCP port it answers on
};

class SearchFakeLink : public TCommBase {
 public:
  explicit SearchFakeLink(TConfigCommBase* config) : TCommBase(config) {}

  // The device that answers with the settings of the open link, if any.
  std::function<const FakeDevice*(const TConfigCommBase&)> deviceFor;
  std::function<void()> onOpen;  // runs inside Open (the TCP link lets messages run there)
  TResultCode openResult = 0;
  std::vector<OpenedWith> opens;
  std::vector<uint16_t> reads;   // first register of every read
  int depth = 0, maxDepth = 0;

  TResultCode Open() override {
    const OpenedWith o{Config->PortName, Config->IpAdr, Config->BaudRate, Config->Timeout, Config->MaxRetry,
                       Config->Port, Config->Parity, Config->StopBits, Config->AdrEsc};
    opens.push_back(o);
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    if (onOpen) onOpen();
    --depth;
    open_ = openResult == 0;
    return openResult;
  }
  TResultCode Close() override {
    open_ = false;
    return 0;
  }
  bool IsOpen() override { return open_; }

  TResultCode ReadRegisters(uint16_t first, uint16_t count, uint16_t* words) override {
    reads.push_back(first);
    if (!open_) return rc::PortClosed;
    const FakeDevice* d = deviceFor ? deviceFor(*Config) : nullptr;
    if (!d) return rc::CommFailure;
    std::vector<uint16_t> w(count, 0);
    if (first == 0x0000) {
      w[2] = d->modelCode;
      for (size_t i = 0; i < 10 && i < d->serial.size(); ++i)
        w[21 + i / 2] |= static_cast<uint16_t>(static_cast<uint8_t>(d->serial[i]) << (i % 2 ? 0 : 8));
    } else if (first == 0x0044) {
      if (!d->mac) return rc::InvalidAddress;
      std::copy(d->mac->begin(), d->mac->end(), w.begin());
    } else if (first == 0xE200) {
      if (d->ethernetResult != 0) return d->ethernetResult;
      w[6] = static_cast<uint16_t>(d->ethernetPort);
    }
    std::copy(w.begin(), w.end(), words);
    return 0;
  }

 private:
  bool open_ = false;
};

struct FoundRow {
  uint16_t modelCode;
  AnsiString serial, text;
  std::unique_ptr<TConfigCommBase> settings;
};

class FakeSearchView : public SearchView {
 public:
  std::vector<AnsiString> probes;
  std::vector<std::pair<int, TResultCode>> statuses;
  std::vector<int> steps;
  std::vector<FoundRow> rows;
  bool stop = false;
  int lastAddress = 247;
  std::function<void()> onMessages;

  void ShowProbe(const AnsiString& text) override { probes.push_back(text); }
  void SetStatus(int kind, TResultCode code) override { statuses.emplace_back(kind, code); }
  void StepAnimation(int step) override { steps.push_back(step); }
  void AddFound(const TBaseRegisterMap& ident, std::unique_ptr<TConfigCommBase> settings,
                const AnsiString& text) override {
    rows.push_back({ident.ModelCode, ident.SerialNumber, text, std::move(settings)});
  }
  void ProcessMessages() override {
    if (onMessages) onMessages();
  }
  bool IsStopRequested() override { return stop; }
  int LastAddress() override { return lastAddress; }
};

// Answers arrive at chosen times after the first question, when the search lets messages run.
class FakeDiscovery : public Discovery {
 public:
  explicit FakeDiscovery(Clock& clock) : clock_(clock) {}
  bool bindable = true;
  std::vector<int64_t> questions;  // time of every question
  std::vector<std::pair<int64_t, AnsiString>> scripted;
  bool listening = false;

  bool Start() override { return listening = bindable; }
  bool SendQuestion() override {
    questions.push_back(clock_.NowMs());
    return true;
  }
  void Stop() override { listening = false; }
  void Deliver(const AnsiString& sender) {
    if (OnAnswer) OnAnswer(sender);
  }
  // Delivers the answers that are due.
  void Pump() {
    if (questions.empty()) return;
    while (!scripted.empty() && clock_.NowMs() - questions.front() >= scripted.front().first) {
      const AnsiString sender = scripted.front().second;
      scripted.erase(scripted.begin());
      Deliver(sender);
    }
  }

 private:
  Clock& clock_;
};

class FakeArp : public ArpService {
 public:
  std::map<AnsiString, MacAddress> entries;
  std::optional<MacAddress> Lookup(const AnsiString& ip) override {
    const auto it = entries.find(ip);
    if (it == entries.end()) return std::nullopt;
    return it->second;
  }
};

}  // namespace ovr::test

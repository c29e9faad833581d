#pragma once
// The device search without its window: one probe on the optical head, a sweep of an RS485 bus over slave
// addresses and line settings, or a UDP broadcast followed by a Modbus TCP identification of every device that
// answered. A probe opens the link, reads the identification and closes the link; each device that answers
// is handed to the view with a copy of the settings that reached it.
//
// The search changes the link's settings object between probes and puts it back as it was when the search
// ends, whatever ends it (also an exception). Answers to the broadcast are queued and probed one at a time from
// the wait loop, never from inside another probe: the TCP link lets pending messages run while it connects.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "comm/ArpTable.h"
#include "comm/TBaseRegisterMap.h"
#include "comm/TCommBase.h"
#include "comm/UdpDiscovery.h"
#include "platform/Clock.h"

namespace ovr {

// What the search shows and where the devices it finds go (the search dialog).
class SearchView {
 public:
  virtual ~SearchView() = default;
  // The probe in progress (empty once the search has ended).
  virtual void ShowProbe(const AnsiString& text) = 0;
  // A status kind (TStatusKind) and a result code.
  virtual void SetStatus(int kind, TResultCode code) = 0;
  virtual void StepAnimation(int step) = 0;
  virtual void AddFound(const TBaseRegisterMap& ident, std::unique_ptr<TConfigCommBase> settings,
                        const AnsiString& probeText) = 0;
  // Lets pending messages run (the stop button, the window's close, the UDP answers).
  virtual void ProcessMessages() = 0;
  virtual bool IsStopRequested() = 0;
  // The last slave address of the sweep, read again at every step.
  virtual int LastAddress() = 0;
};

enum SearchType : int { stOptical = 1, stRS485 = 2, stEthernet = 3 };

struct SearchRequest {
  int type = stEthernet;
  int timeoutMs = 300;  // of every probe
  // Optical and RS485.
  AnsiString portName;
  int opticalMaxRetry = 1;  // attempts of the optical probe; the RS485 sweep makes one per probe
  int firstAddress = 1;
  std::vector<int> baudRates;      // in list order
  std::vector<uint8_t> parities;   // settings bytes: 0 none, 1 odd, 2 even
  std::vector<uint8_t> stopBits;   // settings bytes: 0 one, 2 two
  // Ethernet.
  int udpDelayMs = 1000;
  int probePort = 502;  // the Modbus TCP port of the identification
};

class TDeviceSearch {
 public:
  explicit TDeviceSearch(SearchView& view, Clock& clock = GetClock());

  // Runs one search through `link`, whose settings object must be of the request's kind (nothing happens
  // otherwise). Ethernet needs SetDiscovery first. Ends with the status "OK", the text of code 31 when a stop
  // was requested, or code 17 when the UDP port could not be bound.
  void Run(TCommBase& link, const SearchRequest& request);

  // The UDP side of an Ethernet search; not owned. Its answers come in through OnAnswer.
  void SetDiscovery(Discovery* discovery);
  void SetArpService(ArpService* arp) { arp_ = arp; }

  // An answer from `sender`: queued for the wait loop; the wait timer stops until the queue is empty.
  void OnAnswer(const AnsiString& sender);
  // The end of the UDP wait: a second question when nobody answered yet, else the end of the search.
  void OnTimer();

  bool Running() const { return running_; }
  int AnimStep() const { return animStep_; }
  // At most this many answers wait for their probe; further ones and repeated senders are left out.
  static constexpr size_t kMaxQueuedAnswers = 254;

 private:
  void RunOptical(TCommBase& link, const SearchRequest& request);
  void RunRS485(TCommBase& link, const SearchRequest& request);
  bool RunEthernet(TCommBase& link, const SearchRequest& request);
  void SerialProbe(TCommBase& link, const AnsiString& text, const TConfigCommBase& settings);
  void EthernetProbe(TCommBase& link, const AnsiString& sender, int probePort);
  void Busy(const AnsiString& text);
  void EndProbe(TCommBase& link, TResultCode result);
  void StartTimer();

  SearchView& view_;
  Clock& clock_;
  Discovery* discovery_ = nullptr;
  ArpService* arp_ = nullptr;
  TConfigCommEthernet* ethernet_ = nullptr;  // the settings of the Ethernet search running
  bool running_ = false;
  int animStep_ = 0;
  int found_ = 0;

  // Timer1 of the UDP wait.
  struct WaitTimer {
    bool enabled = false;
    int intervalMs = 1000;
    int tag = 0;
    int64_t due = 0;
  } timer_;
  bool udpDone_ = true;
  std::deque<AnsiString> answers_;
};

// The MAC text of a found device: the ARP answer's text, "@" and the device's text when ARP gave nothing, or
// "!" and the ARP text when the two differ. An invalid device image leaves the ARP text as it is.
AnsiString FoundMacText(const AnsiString& arpText, const TMacRegisterMap& deviceMac);

}  // namespace ovr

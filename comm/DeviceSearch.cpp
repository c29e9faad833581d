/*
 * Run chooses one of three sweeps by request type. Each sweep takes the link's settings object by
 * its concrete kind, guards it with SettingsRestore and calls one probe per combination of
 * settings. SerialProbe and EthernetProbe both call Busy before the link opens and EndProbe
 * afterwards; EndProbe closes the link and posts the probe's status. The Ethernet sweep is a
 * polling loop: OnAnswer fills answers_, the loop probes one sender at a time, and a deadline kept
 * in timer_ against clock_ ends the wait through OnTimer. Run resets found_ and animStep_, and
 * OnTimer reads found_ to choose between asking again and stopping.
 */
#include "comm/DeviceSearch.h"

#include <algorithm>

#include "comm/ConfigRegisterMaps.h"
#include "comm/LinkTexts.h"
#include "model/CatalogueIds.h"
#include "model/DeviceModels.h"
#include "model/StatusKind.h"

namespace ovr {

namespace {

// Puts a settings object back as it was when the guard was made, whatever ends the search.
template <class Settings>
class SettingsRestore {
 public:
  // saved_ is a copy taken at construction, and the destructor assigns it back. Every setter
  // called during the search is therefore undone on a normal return, an early return or an
  // exception.
  explicit SettingsRestore(Settings& settings) : settings_(settings), saved_(settings) {}
  ~SettingsRestore() { settings_ = saved_; }
  SettingsRestore(const SettingsRestore&) = delete;
  SettingsRestore& operator=(const SettingsRestore&) = delete;

 private:
  Settings& settings_;
  Settings saved_;
};

// Builds a fresh object of the exact settings type and fills it through Assign, so the view gets
// an object of its own that later probes do not change.
template <class Settings>
std::unique_ptr<TConfigCommBase> CopyOf(const Settings& settings) {
  auto copy = std::make_unique<Settings>();
  copy->Assign(settings);
  return copy;
}

// Tries the three concrete settings kinds in turn. A settings object of any other kind yields
// null, and the found device is then handed on without settings.
std::unique_ptr<TConfigCommBase> CopyOfKind(const TConfigCommBase& settings) {
  if (auto* rs485 = dynamic_cast<const TConfigCommRS485*>(&settings)) return CopyOf(*rs485);
  if (auto* ir = dynamic_cast<const TConfigCommIR*>(&settings)) return CopyOf(*ir);
  if (auto* ethernet = dynamic_cast<const TConfigCommEthernet*>(&settings)) return CopyOf(*ethernet);
  return nullptr;
}

// Clears a flag when the scope ends.
class FlagScope {
 public:
  // The flag is also set on entry. Together with Run's check of running_, this makes a call to Run
  // while a search is running return at once.
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

// Example: an empty ARP text and a valid device image give "@" and the device text. An ARP text
// that differs from the device text gives "!" and the ARP text, so the device's own text is not
// shown. Equal texts return the ARP text unchanged.
AnsiString FoundMacText(const AnsiString& arpText, const TMacRegisterMap& deviceMac) {
  if (!deviceMac.Valid) return arpText;
  const AnsiString device = deviceMac.GetMacText();
  if (arpText.empty()) return "@" + device;
  if (arpText != device) return "!" + arpText;
  return arpText;
}

TDeviceSearch::TDeviceSearch(SearchView& view, Clock& clock) : view_(view), clock_(clock) {}

void TDeviceSearch::SetDiscovery(Discovery* discovery) {
  discovery_ = discovery;
  if (discovery_) discovery_->OnAnswer = [this](const AnsiString& sender) { OnAnswer(sender); };
}

void TDeviceSearch::Run(TCommBase& link, const SearchRequest& request) {
  // FlagScope clears running_ however Run ends.
  if (running_) return;
  const FlagScope running(running_);
  animStep_ = 0;
  found_ = 0;
  bool ended = true;
  switch (request.type) {
    case stOptical: RunOptical(link, request); break;
    case stRS485: RunRS485(link, request); break;
    // Only RunEthernet can report that it did not start. A settings object of the wrong kind still
    // leads to the final status below, with nothing probed.
    case stEthernet: ended = RunEthernet(link, request); break;
    // An unknown type returns without setting any status.
    default: return;
  }
  if (!ended) return;  // the status says why it could not start
  view_.ShowProbe(AnsiString());
  // A stop request decides the final status: the search ends as cancelled, and otherwise as OK
  // even when every probe failed.
  if (view_.IsStopRequested())
    view_.SetStatus(skError, rc::Cancelled);
  else
    view_.SetStatus(skOK, rc::Ok);
}

void TDeviceSearch::Busy(const AnsiString& text) {
  view_.ShowProbe(text);
  view_.SetStatus(skReading, rc::Ok);
  view_.StepAnimation(animStep_++);
}

void TDeviceSearch::EndProbe(TCommBase& link, TResultCode result) {
  if (link.IsOpen()) {
    const TResultCode closed = link.Close();
    // A close failure only replaces a successful result, so the first error of the probe is the
    // one shown.
    if (result == rc::Ok) result = closed;
  }
  if (result != rc::Ok)
    view_.SetStatus(skError, result);
  else
    view_.SetStatus(skOK, rc::Ok);
}

void TDeviceSearch::SerialProbe(TCommBase& link, const AnsiString& text, const TConfigCommBase& settings) {
  Busy(text);
  TBaseRegisterMap ident;
  TResultCode r = link.Open();
  // A device counts as found only when both the open and the identification read succeed.
  if (r == rc::Ok) r = ident.Read(link);
  if (r == rc::Ok) {
    ++found_;
    view_.AddFound(ident, CopyOfKind(settings), text);
  }
  EndProbe(link, r);
}

void TDeviceSearch::RunOptical(TCommBase& link, const SearchRequest& request) {
  auto* s = dynamic_cast<TConfigCommIR*>(link.GetConfig());
  if (!s) return;
  const SettingsRestore<TConfigCommIR> restore(*s);
  s->SetPortName(request.portName);
  s->SetTimeout(request.timeoutMs);
  s->SetMaxRetry(request.opticalMaxRetry);
  SerialProbe(link, OpticalLinkText(*s), *s);
}

void TDeviceSearch::RunRS485(TCommBase& link, const SearchRequest& request) {
  auto* s = dynamic_cast<TConfigCommRS485*>(link.GetConfig());
  if (!s) return;
  const SettingsRestore<TConfigCommRS485> restore(*s);
  s->SetPortName(request.portName);
  s->SetTimeout(request.timeoutMs);
  // The loops go address, then baud rate, parity and stop bits, with one attempt per combination.
  // Example: addresses 1 to 3, two baud rates, three parities and two stop-bit settings make 3 × 2
  // × 3 × 2 = 36 probes.
  s->SetMaxRetry(1);
  for (int address = request.firstAddress; address <= view_.LastAddress() && !view_.IsStopRequested(); ++address) {
    s->SetAdrEsc(static_cast<uint8_t>(address));
    for (size_t b = 0; b < request.baudRates.size() && !view_.IsStopRequested(); ++b) {
      s->SetBaudRate(request.baudRates[b]);
      for (size_t p = 0; p < request.parities.size() && !view_.IsStopRequested(); ++p) {
        s->SetParity(request.parities[p]);
        for (size_t k = 0; k < request.stopBits.size() && !view_.IsStopRequested(); ++k) {
          s->SetStopBits(request.stopBits[k]);
          // Pending messages run before each probe, so a stop or a new last address is seen
          // between probes.
          view_.ProcessMessages();
          SerialProbe(link, RS485LinkText(*s), *s);
        }
      }
    }
  }
}

bool TDeviceSearch::RunEthernet(TCommBase& link, const SearchRequest& request) {
  auto* s = dynamic_cast<TConfigCommEthernet*>(link.GetConfig());
  // Without an Ethernet settings object or a discovery object, nothing is sent and Run still posts
  // its final status.
  if (!s || !discovery_) return true;
  const SettingsRestore<TConfigCommEthernet> restore(*s);
  s->SetTimeout(request.timeoutMs);
  answers_.clear();
  // When the UDP side cannot start, its status stays: Run returns before the final status is
  // written.
  if (!discovery_->Start()) {
    view_.ShowProbe(AnsiString());
    view_.SetStatus(skError, rc::OpenFailed);
    return false;
  }
  // OnAnswer queues senders only while ethernet_ is set; Listening clears it again.
  ethernet_ = s;
  // From here on, Listening's destructor stops discovery and resets the wait state on every exit,
  // so answers arriving later are dropped by OnAnswer.
  struct Listening {
    TDeviceSearch& search;
    ~Listening() {
      search.discovery_->Stop();
      search.ethernet_ = nullptr;
      search.timer_.enabled = false;
      search.udpDone_ = true;
      search.answers_.clear();
    }
  } listening{*this};
  discovery_->SendQuestion();
  udpDone_ = false;
  // A negative delay becomes 0. Tag 1 marks the first wait, the only one that may send a second
  // question.
  timer_.intervalMs = std::max(request.udpDelayMs, 0);
  timer_.tag = 1;
  StartTimer();
  // Queued senders are probed first, and the deadline is checked only when the queue is empty.
  while (!udpDone_) {
    view_.ProcessMessages();
    if (!answers_.empty()) {
      const AnsiString sender = answers_.front();
      answers_.pop_front();
      EthernetProbe(link, sender, request.probePort);
      if (answers_.empty()) StartTimer();  // the wait for further answers starts again
      continue;
    }
    clock_.SleepMs(1);
    if (timer_.enabled && clock_.NowMs() >= timer_.due) OnTimer();
  }
  clock_.SleepMs(1);
  return true;
}

void TDeviceSearch::StartTimer() {
  timer_.enabled = true;
  // Example: NowMs 5000 with an interval of 1000 gives a deadline of 6000.
  timer_.due = clock_.NowMs() + timer_.intervalMs;
}

void TDeviceSearch::OnAnswer(const AnsiString& sender) {
  if (!ethernet_ || udpDone_) return;
  timer_.enabled = false;
  // A sender already waiting, or a full queue, leaves the queue unchanged.
  if (answers_.size() >= kMaxQueuedAnswers || std::find(answers_.begin(), answers_.end(), sender) != answers_.end())
    return;
  answers_.push_back(sender);
}

void TDeviceSearch::OnTimer() {
  timer_.enabled = false;
  // Example: with udpDelayMs 1000 and nothing found after the first second, the question is sent
  // again and one more second is waited with tag 0. The end of that second wait ends the search
  // whatever found_ holds.
  if (timer_.tag == 1) {
    if (found_ == 0) {
      if (discovery_) discovery_->SendQuestion();
      StartTimer();
    } else {
      udpDone_ = true;
    }
    timer_.tag = 0;
  } else {
    udpDone_ = true;
  }
}

void TDeviceSearch::EthernetProbe(TCommBase& link, const AnsiString& sender, int probePort) {
  TConfigCommEthernet& s = *ethernet_;
  // The ARP lookup is kept in a lambda so it can be asked again after the identification. Without
  // an ARP service the MAC text starts empty.
  auto arpText = [this, &sender] {
    const std::optional<MacAddress> mac = arp_ ? arp_->Lookup(sender) : std::nullopt;
    return mac ? MacText(*mac) : AnsiString();
  };
  AnsiString mac = arpText();
  s.SetIpAdr(sender);
  s.SetPort(probePort);
  AnsiString text = EthernetLinkText(s, mac);
  Busy(text);
  TBaseRegisterMap ident;
  TResultCode r = link.Open();
  if (r == rc::Ok) r = ident.Read(link);
  if (r == rc::Ok) {
    // Only a known model gets the MAC and port reads. An unknown one is still listed, with the
    // probe text built before the open.
    if (ModelCodeToId(ident.ModelCode) != kIdUnknown) {
      // The kernel learns the address of a host it has just talked to: ask again after the identification.
      if (mac.empty()) mac = arpText();
      TMacRegisterMap deviceMac;
      deviceMac.Read(link);
      // FoundMacText uses the device image only when its Valid flag is set.
      mac = FoundMacText(mac, deviceMac);
      TEthernetRegisterMap ethernet;
      r = ethernet.Read(link);
      // The device's own port replaces the probe port in the copied settings. A failed read keeps
      // probePort and becomes the probe's result, yet the device is still counted and listed.
      if (r == rc::Ok) s.SetPort(static_cast<int32_t>(ethernet.Port));
      text = EthernetLinkText(s, mac);
      view_.ShowProbe(text);
    }
    ++found_;
    view_.AddFound(ident, CopyOf(s), text);
  }
  EndProbe(link, r);
}

}  // namespace ovr

// Fuzz target of the Ethernet device search: the answers to the search's question are real datagrams of chosen
// content, sent on loopback from 127.0.0.2 to 127.0.0.5 at chosen times, and the devices behind these addresses
// answer the identification, MAC and Ethernet reads with chosen register images or failures (ARP answers
// chosen too). Input: [UDP wait] then four devices of 88 bytes each (identification result and 26 words, MAC
// result and 6 words, Ethernet result and 7 words, ARP flag and 6 bytes), then datagrams: [sender 0-3] [time,
// ms after the question] [length] [content]. The search ends; the link settings are as before it; every row
// holds a device that answered, reached at its address, with the port the device gave or the probe port, and
// with the identification the device sent; the question on the wire is "O2?".
#include <QCoreApplication>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "comm/ConfigRegisterMaps.h"
#include "comm/DeviceSearch.h"
#include "comm/LinkTexts.h"
#include "comm/UdpDiscovery.h"
#include "model/CatalogueIds.h"
#include "model/DeviceModels.h"
#include "platform/Clock.h"
#include "tests/comm/SearchFakes.h"
#include "tests/common/TestEnv.h"

namespace {

using ovr::fuzz::Check;

constexpr int kDevices = 4;
constexpr size_t kDeviceBytes = 88;
constexpr size_t kHeader = 1 + kDevices * kDeviceBytes;
constexpr int kProbePort = 502;

std::string SenderAddress(int device) { return "127.0.0." + std::to_string(device + 2); }

// A device's answers, taken from its bytes of the input.
struct Device {
  ovr::TResultCode identResult = 0, macResult = 0, ethernetResult = 0;
  std::array<uint16_t, 26> ident{};
  std::array<uint16_t, 6> mac{};
  std::array<uint16_t, 7> ethernet{};
  bool arp = false;
  ovr::MacAddress arpMac{};
};

Device ReadDevice(const uint8_t* p) {
  Device d;
  auto result = [](uint8_t b) { return b < 0xC0 ? 0 : b % (ovr::rc::Last + 1); };
  auto words = [](const uint8_t* q, uint16_t* out, size_t n) {
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<uint16_t>((q[2 * i] << 8) | q[2 * i + 1]);
  };
  d.identResult = result(p[0]);
  words(p + 1, d.ident.data(), 26);
  d.macResult = result(p[53]);
  words(p + 54, d.mac.data(), 6);
  d.ethernetResult = result(p[66]);
  words(p + 67, d.ethernet.data(), 7);
  d.arp = p[81] & 1;
  for (size_t i = 0; i < 6; ++i) d.arpMac[i] = p[82 + i];
  return d;
}

// The link of the probes: Modbus TCP to whichever of the devices the settings point at.
class DevicesLink : public ovr::TCommBase {
 public:
  DevicesLink(ovr::TConfigCommBase* config, const std::vector<Device>& devices)
      : TCommBase(config), devices_(devices) {}
  ovr::TResultCode Open() override {
    open_ = Current() != nullptr && Config->Port == kProbePort;
    return open_ ? ovr::rc::Ok : ovr::rc::OpenFailed;
  }
  ovr::TResultCode Close() override {
    open_ = false;
    return ovr::rc::Ok;
  }
  bool IsOpen() override { return open_; }
  ovr::TResultCode ReadRegisters(uint16_t first, uint16_t count, uint16_t* words) override {
    const Device* d = Current();
    if (!open_ || !d) return ovr::rc::PortClosed;
    auto answer = [&](ovr::TResultCode r, const uint16_t* image, size_t n) {
      if (r != ovr::rc::Ok) return r;
      Check(count == n);
      std::copy(image, image + n, words);
      return ovr::rc::Ok;
    };
    switch (first) {
      case ovr::TBaseRegisterMap::Register: return answer(d->identResult, d->ident.data(), d->ident.size());
      case ovr::TMacRegisterMap::Register: return answer(d->macResult, d->mac.data(), d->mac.size());
      case ovr::TEthernetRegisterMap::Register:
        return answer(d->ethernetResult, d->ethernet.data(), d->ethernet.size());
      default: Check(false); return ovr::rc::InvalidAddress;
    }
  }
  const Device* Current() const {
    for (int i = 0; i < kDevices; ++i)
      if (Config->IpAdr == SenderAddress(i)) return &devices_[static_cast<size_t>(i)];
    return nullptr;
  }

 private:
  const std::vector<Device>& devices_;
  bool open_ = false;
};

struct Datagram {
  int sender;
  int64_t atMs;
  std::string content;
};

// The sockets the devices answer from, and the one that stands for the broadcast's receivers.
struct Network {
  std::array<std::unique_ptr<QUdpSocket>, kDevices> senders;
  std::unique_ptr<QUdpSocket> broadcast;
};
Network* net = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  ovr::test::PrepareTestEnvironment();
  new QCoreApplication(*argc, *argv);  // kept to the end: Qt's objects must not be destroyed at exit
  static Network network;
  for (int i = 0; i < kDevices; ++i) {
    network.senders[static_cast<size_t>(i)] = std::make_unique<QUdpSocket>();
    Check(network.senders[static_cast<size_t>(i)]->bind(QHostAddress(QString::fromStdString(SenderAddress(i))), 0));
  }
  network.broadcast = std::make_unique<QUdpSocket>();
  Check(network.broadcast->bind(QHostAddress("127.0.0.1"), 0));
  net = &network;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeader) return 0;
  std::vector<Device> devices;
  for (int i = 0; i < kDevices; ++i) devices.push_back(ReadDevice(data + 1 + i * kDeviceBytes));
  std::vector<Datagram> datagrams;
  for (size_t i = kHeader; i + 3 <= size && datagrams.size() < 16;) {
    Datagram d{data[i] % kDevices, data[i + 1], {}};
    const size_t n = std::min<size_t>(data[i + 2], size - (i + 3));
    d.content.assign(reinterpret_cast<const char*>(data + i + 3), n);
    datagrams.push_back(d);
    i += 3 + n;
  }

  ovr::FakeClock clock;
  ovr::test::FakeSearchView view;
  ovr::DiscoveryAddress address;
  address.broadcastAddress = "127.0.0.1";
  address.broadcastPort = net->broadcast->localPort();
  address.localPort = 0;
  ovr::UdpDiscovery discovery(address);
  ovr::test::FakeArp arp;
  for (int i = 0; i < kDevices; ++i)
    if (devices[static_cast<size_t>(i)].arp) arp.entries[SenderAddress(i)] = devices[static_cast<size_t>(i)].arpMac;

  ovr::TDeviceSearch search(view, clock);
  search.SetDiscovery(&discovery);
  search.SetArpService(&arp);
  ovr::TConfigCommEthernet settings;
  settings.SetIpAdr("10.0.0.9");
  settings.SetPort(1502);
  settings.SetTimeout(700);
  const ovr::TConfigCommEthernet before = settings;
  DevicesLink link(&settings, devices);

  // The answers go out when their time has come, while the search lets messages run.
  int64_t questionAt = -1;
  size_t next = 0;
  int questions = 0;
  view.onMessages = [&] {
    while (net->broadcast->hasPendingDatagrams()) {
      QByteArray question(8, '\0');
      const qint64 n = net->broadcast->readDatagram(question.data(), question.size());
      Check(n == 3 && question.left(3) == "O2?");
      ++questions;
      if (questionAt < 0) questionAt = clock.NowMs();
    }
    while (questionAt >= 0 && next < datagrams.size() && clock.NowMs() - questionAt >= datagrams[next].atMs) {
      const Datagram& d = datagrams[next++];
      net->senders[static_cast<size_t>(d.sender)]->writeDatagram(d.content.data(), static_cast<qint64>(d.content.size()),
                                                                 QHostAddress("127.0.0.1"), discovery.BoundPort());
    }
    QCoreApplication::processEvents();
  };

  ovr::SearchRequest request;
  request.type = ovr::stEthernet;
  request.timeoutMs = 300;
  request.udpDelayMs = data[0] % 32;
  request.probePort = kProbePort;
  search.Run(link, request);

  Check(!search.Running());
  Check(settings.IpAdr == before.IpAdr && settings.Port == before.Port && settings.Timeout == before.Timeout);
  Check(questions <= 2);
  Check(view.rows.size() <= datagrams.size());
  Check(!view.statuses.empty() && view.statuses.back() == std::make_pair(1, ovr::rc::Ok));
  for (const ovr::test::FoundRow& row : view.rows) {
    const DevicesLink rowLink(row.settings.get(), devices);
    const Device* d = rowLink.Current();
    Check(d != nullptr && d->identResult == ovr::rc::Ok);
    ovr::TBaseRegisterMap ident;
    ident.Decode(d->ident.data());
    Check(row.modelCode == ident.ModelCode && row.serial == ident.SerialNumber);
    const bool known = ovr::ModelCodeToId(ident.ModelCode) != ovr::kIdUnknown;
    const int port = known && d->ethernetResult == ovr::rc::Ok ? d->ethernet[6] : kProbePort;
    Check(row.settings->Port == port);
    Check(row.settings->Timeout == request.timeoutMs);
    Check(row.text.rfind(ovr::EthernetLinkText(*row.settings, ""), 0) == 0);
  }
  while (net->broadcast->hasPendingDatagrams()) net->broadcast->receiveDatagram();
  return 0;
}

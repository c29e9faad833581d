// The device search without its window: probe order and settings, stops, the UDP wait, the found devices'
// texts and MAC checks, and the settings object put back as it was.
#include <gtest/gtest.h>

#include <stdexcept>

#include "comm/DeviceSearch.h"
#include "comm/TCommRS485.h"
#include "tests/comm/SearchFakes.h"

namespace ovr {
namespace {

using test::FakeDevice;

// Status kinds reported to the view, each paired with a code: kOK with 0 and kError with a result
// code.
constexpr int kOK = 1, kError = 2;

// Every field differs from what the sweep requests below set (port, speed, parity, stop bits,
// address, timeout, retries), so ExpectSameSettings notices any probe value the search fails to
// put back.
TConfigCommRS485 SomeRS485() {
  TConfigCommRS485 s;
  s.SetPortName("ttyUSB7");
  s.SetBaudRate(38400);
  s.SetParity(2);
  s.SetStopBits(2);
  s.SetAdrEsc(9);
  s.SetTimeout(1000);
  s.SetTimeReverse(100);
  s.SetMaxRetry(5);
  return s;
}

// Compares the serial and Ethernet members of the base class one by one, so the same check fits
// RS485, IR and Ethernet settings.
void ExpectSameSettings(const TConfigCommBase& a, const TConfigCommBase& b) {
  EXPECT_EQ(a.MaxRetry, b.MaxRetry);
  EXPECT_EQ(a.Timeout, b.Timeout);
  EXPECT_EQ(a.TimeReverse, b.TimeReverse);
  EXPECT_EQ(a.PortName, b.PortName);
  EXPECT_EQ(a.BaudRate, b.BaudRate);
  EXPECT_EQ(a.Parity, b.Parity);
  EXPECT_EQ(a.StopBits, b.StopBits);
  EXPECT_EQ(a.AdrEsc, b.AdrEsc);
  EXPECT_EQ(a.IpAdr, b.IpAdr);
  EXPECT_EQ(a.Port, b.Port);
}

// A sweep with one parity (0) and one stop setting (0), from address first up to the view's
// lastAddress, over the given speeds, with a 120 ms timeout on port ttyS0.
SearchRequest SweepRequest(int first, std::vector<int> bauds) {
  SearchRequest r;
  r.type = stRS485;
  r.portName = "ttyS0";
  r.timeoutMs = 120;
  r.firstAddress = first;
  r.baudRates = std::move(bauds);
  r.parities = {0};
  r.stopBits = {0};
  return r;
}

// The fake link is built over settings, which the search overwrites for each probe and must put
// back. The search reports to the view and reads time from the fake clock.
struct DeviceSearchSerial : ::testing::Test {
  TConfigCommRS485 settings = SomeRS485();
  test::SearchFakeLink link{&settings};
  test::FakeSearchView view;
  FakeClock clock;
  TDeviceSearch search{view, clock};
};

// Addresses 1 to 2 times two speeds gives 4 probes, with the address as the outer loop and the
// speed inner. No device answers, so there are no rows, steps run 0 to 3, the final status is OK,
// and the probe text is cleared at the end.
TEST_F(DeviceSearchSerial, SweepProbesAddressesThenBaudRatesWithOneAttemptEach) {
  const TConfigCommRS485 before = settings;
  view.lastAddress = 2;
  SearchRequest request = SweepRequest(1, {9600, 19200});
  request.opticalMaxRetry = 3;  // the optical probe's attempts leave the sweep's alone
  search.Run(link, request);
  ASSERT_EQ(link.opens.size(), 4u);
  const std::pair<int, int> order[] = {{1, 9600}, {1, 19200}, {2, 9600}, {2, 19200}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(link.opens[i].address, order[i].first) << i;
    EXPECT_EQ(link.opens[i].baud, order[i].second) << i;
    EXPECT_EQ(link.opens[i].maxRetry, 1) << "one attempt per probe";
    EXPECT_EQ(link.opens[i].timeout, 120);
    EXPECT_EQ(link.opens[i].port, "ttyS0");
    EXPECT_EQ(link.opens[i].parity, 0);
    EXPECT_EQ(link.opens[i].stop, 0);
  }
  // Probe text shows type, port, speed, parity 0 as "Sans", stop setting 0 as 1, then the address
  // after "@".
  EXPECT_EQ(view.probes[0], "RS485 [ttyS0:9600,Sans,1] @1");
  EXPECT_EQ(view.steps, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(view.rows.empty());
  ASSERT_FALSE(view.statuses.empty());
  EXPECT_EQ(view.statuses.back(), std::make_pair(kOK, 0));
  EXPECT_EQ(view.probes.back(), "");
  ExpectSameSettings(settings, before);
}

// Inside one speed, parity is the outer loop and stop bits the inner one: (1,0), (1,2), (2,0),
// (2,2). The fourth text shows parity 2 as "Paire" and stop setting 2 as 2.
TEST_F(DeviceSearchSerial, ParitiesAndStopBitsAreSweptInListOrderInsideEachSpeed) {
  view.lastAddress = 1;
  SearchRequest r = SweepRequest(1, {2400});
  r.parities = {1, 2};
  r.stopBits = {0, 2};
  search.Run(link, r);
  ASSERT_EQ(link.opens.size(), 4u);
  const std::pair<int, int> order[] = {{1, 0}, {1, 2}, {2, 0}, {2, 2}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(link.opens[i].parity, order[i].first) << i;
    EXPECT_EQ(link.opens[i].stop, order[i].second) << i;
  }
  EXPECT_EQ(view.probes[3], "RS485 [ttyS0:2400,Paire,2] @1");
}

// Only address 2 at 19200 answers, yet all 3 addresses times 2 speeds (6 probes) are made. The
// row's settings copy holds the probe's timeout 120 and MaxRetry 1, while TimeReverse 100 comes
// from the original settings.
TEST_F(DeviceSearchSerial, AnsweringDeviceBecomesARowWithTheSettingsThatReachedIt) {
  const FakeDevice device{21013, "A123456789"};
  link.deviceFor = [&](const TConfigCommBase& s) {
    return s.AdrEsc == 2 && s.BaudRate == 19200 ? &device : nullptr;
  };
  view.lastAddress = 3;
  search.Run(link, SweepRequest(1, {9600, 19200}));
  EXPECT_EQ(link.opens.size(), 6u);
  ASSERT_EQ(view.rows.size(), 1u);
  const test::FoundRow& row = view.rows[0];
  EXPECT_EQ(row.modelCode, 21013);
  EXPECT_EQ(row.serial, "A123456789");
  EXPECT_EQ(row.text, "RS485 [ttyS0:19200,Sans,1] @2");
  auto* copy = dynamic_cast<TConfigCommRS485*>(row.settings.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->PortName, "ttyS0");
  EXPECT_EQ(copy->BaudRate, 19200);
  EXPECT_EQ(copy->AdrEsc, 2);
  EXPECT_EQ(copy->Timeout, 120);
  EXPECT_EQ(copy->MaxRetry, 1);
  EXPECT_EQ(copy->TimeReverse, 100);
  // Failed probes show their code, the answered one "OK"; the search ends with "OK".
  EXPECT_EQ(view.statuses[1], std::make_pair(kError, rc::CommFailure));
  EXPECT_EQ(view.statuses.back(), std::make_pair(kOK, 0));
}

// First address 5 above last address 4 gives no probe and a single OK status.
TEST_F(DeviceSearchSerial, FirstAddressAboveTheLastMakesNoProbe) {
  view.lastAddress = 4;
  search.Run(link, SweepRequest(5, {9600}));
  EXPECT_TRUE(link.opens.empty());
  ASSERT_EQ(view.statuses.size(), 1u);
  EXPECT_EQ(view.statuses[0], std::make_pair(kOK, 0));
}

// lastAddress is read again before each step: dropping it from 10 to 2 during the first open ends
// the sweep after address 2, with 2 probes instead of 10.
TEST_F(DeviceSearchSerial, LastAddressIsReadAgainAtEveryStep) {
  view.lastAddress = 10;
  link.onOpen = [&] { view.lastAddress = 2; };
  search.Run(link, SweepRequest(1, {9600}));
  EXPECT_EQ(link.opens.size(), 2u);
}

// Stop is raised during the second open, but it is checked only after that probe ends. So exactly
// 2 opens happen, the search ends with Cancelled, and the settings are back.
TEST_F(DeviceSearchSerial, StopEndsTheSweepAfterTheProbeInProgress) {
  const TConfigCommRS485 before = settings;
  link.onOpen = [&] {
    if (link.opens.size() == 2) view.stop = true;
  };
  search.Run(link, SweepRequest(1, {9600, 19200}));
  EXPECT_EQ(link.opens.size(), 2u);
  EXPECT_EQ(view.statuses.back(), std::make_pair(kError, rc::Cancelled));
  ExpectSameSettings(settings, before);
}

// An exception from a probe leaves Run, yet the settings are restored and Running is false, so
// both must happen while the stack unwinds.
TEST_F(DeviceSearchSerial, SettingsComeBackWhenAProbeThrows) {
  const TConfigCommRS485 before = settings;
  link.onOpen = [] { throw std::runtime_error("boom"); };
  EXPECT_THROW(search.Run(link, SweepRequest(1, {9600})), std::runtime_error);
  ExpectSameSettings(settings, before);
  EXPECT_FALSE(search.Running());
}

// An optical search makes one probe on the request's port with timeout 250, and its retries come
// from opticalMaxRetry (4), not the sweep's 1. The row text has nothing after the colon, the row
// holds an IR copy with MaxRetry 4, and the original IR settings come back unchanged.
TEST(DeviceSearchOptical, OneProbeWithTheSearchAttemptsAndTimeOut) {
  TConfigCommIR settings;
  settings.SetPortName("ttyS3");
  settings.SetTimeout(900);
  const TConfigCommIR before = settings;
  test::SearchFakeLink link(&settings);
  const FakeDevice device;
  link.deviceFor = [&](const TConfigCommBase&) { return &device; };
  test::FakeSearchView view;
  FakeClock clock;
  TDeviceSearch search(view, clock);
  SearchRequest r;
  r.type = stOptical;
  r.portName = "ttyUSB0";
  r.timeoutMs = 250;
  r.opticalMaxRetry = 4;
  search.Run(link, r);
  ASSERT_EQ(link.opens.size(), 1u);
  EXPECT_EQ(link.opens[0].maxRetry, 4);
  EXPECT_EQ(link.opens[0].timeout, 250);
  EXPECT_EQ(link.opens[0].port, "ttyUSB0");
  ASSERT_EQ(view.rows.size(), 1u);
  EXPECT_EQ(view.rows[0].text, "Optique [ttyUSB0:]");
  EXPECT_NE(dynamic_cast<TConfigCommIR*>(view.rows[0].settings.get()), nullptr);
  EXPECT_EQ(view.rows[0].settings->MaxRetry, 4);
  ExpectSameSettings(settings, before);
}

// ---- Ethernet ------------------------------------------------------------------------------------------------

struct DeviceSearchEthernet : ::testing::Test {
  // Each message pass of the view calls discovery.Pump, so scripted answers reach the search while
  // it waits. A device answers a probe only at its IP and on its listenPort.
  DeviceSearchEthernet() {
    settings.SetIpAdr("10.0.0.9");
    settings.SetPort(1502);
    settings.SetTimeout(700);
    before = settings;
    search.SetDiscovery(&discovery);
    search.SetArpService(&arp);
    view.onMessages = [this] { discovery.Pump(); };
    // A device answers at its address, on the port it serves only.
    link.deviceFor = [this](const TConfigCommBase& s) -> const FakeDevice* {
      const auto it = devices.find(s.IpAdr);
      return it == devices.end() || it->second.listenPort != s.Port ? nullptr : &it->second;
    };
    request.type = stEthernet;
    request.timeoutMs = 150;
    request.udpDelayMs = 200;
  }

  // Returns null when no row has that serial.
  const test::FoundRow* Row(const AnsiString& serial) const {
    for (const auto& r : view.rows)
      if (r.serial == serial) return &r;
    return nullptr;
  }

  TConfigCommEthernet settings;
  TConfigCommEthernet before;
  test::SearchFakeLink link{&settings};
  test::FakeSearchView view;
  FakeClock clock;
  test::FakeDiscovery discovery{clock};
  test::FakeArp arp;
  std::map<AnsiString, FakeDevice> devices;
  TDeviceSearch search{view, clock};
  SearchRequest request;
};

// With no answer, the search asks at time 0, asks again after udpDelayMs (between 200 and 202),
// and ends after a second wait, near 400 ms. It then stops listening and ends with OK and no rows.
TEST_F(DeviceSearchEthernet, NoAnswerAsksTwiceThenEndsWithAnEmptyList) {
  search.Run(link, request);
  ASSERT_EQ(discovery.questions.size(), 2u);
  EXPECT_EQ(discovery.questions[0], 0);
  EXPECT_GE(discovery.questions[1], 200);
  EXPECT_LE(discovery.questions[1], 202);
  EXPECT_GE(clock.NowMs(), 400);
  EXPECT_LE(clock.NowMs(), 405);
  EXPECT_TRUE(view.rows.empty());
  EXPECT_FALSE(discovery.listening);
  EXPECT_EQ(view.statuses.back(), std::make_pair(kOK, 0));
  ExpectSameSettings(settings, before);
}

// Both answers arrive within the first wait (at 10 and 20 ms), so only one question is sent. Each
// device is opened on probePort 5020, and the row keeps the port from the device's own Ethernet
// block: 1502 in the text for .2, and 502 in the settings for .3, with timeout 150 from the
// request.
TEST_F(DeviceSearchEthernet, AnswersBecomeRowsWithThePortTheDeviceServes) {
  devices["127.0.0.2"] = FakeDevice{21019, "O2A0000002", FakeDevice().mac, 1502, 0, 5020};
  devices["127.0.0.3"] = FakeDevice{21016, "O2A0000003", FakeDevice().mac, 502, 0, 5020};
  discovery.scripted = {{10, "127.0.0.2"}, {20, "127.0.0.3"}};
  request.probePort = 5020;
  search.Run(link, request);
  EXPECT_EQ(discovery.questions.size(), 1u) << "somebody answered: no second question";
  ASSERT_EQ(view.rows.size(), 2u);
  EXPECT_EQ(Row("O2A0000002")->text, "Ethernet [127.0.0.2 - 1502] - [@0x00.0x1A.0x2B.0x3C.0x4D.0x5E]");
  EXPECT_EQ(Row("O2A0000003")->settings->Port, 502);
  EXPECT_EQ(Row("O2A0000003")->settings->IpAdr, "127.0.0.3");
  EXPECT_EQ(Row("O2A0000003")->settings->Timeout, 150);
  // Each device is first reached on the probe port.
  ASSERT_EQ(link.opens.size(), 2u);
  EXPECT_EQ(link.opens[0].tcpPort, 5020);
  // Three reads per device, identical for both: 0x0000, 0x0044 and 0xE200, where 0x0000 and 0xE200
  // are the identification and Ethernet blocks' first registers in the device object test.
  EXPECT_EQ(link.reads, (std::vector<uint16_t>{0x0000, 0x0044, 0xE200, 0x0000, 0x0044, 0xE200}));
  ExpectSameSettings(settings, before);
}

// Every answer is probed on the probe port, also after an earlier device reported another one, and each row
// keeps the port of its own Ethernet block.
TEST_F(DeviceSearchEthernet, EveryAnswerIsProbedOnTheProbePortAndKeepsItsOwnPort) {
  // probePort is left unset here, and every open uses 502, while the rows take 1502, 2502 and 502
  // from each device's own block.
  devices["127.0.0.2"] = FakeDevice{21019, "O2A0000002", FakeDevice().mac, 1502};
  devices["127.0.0.3"] = FakeDevice{21019, "O2A0000003", FakeDevice().mac, 2502};
  devices["127.0.0.4"] = FakeDevice{21019, "O2A0000004", FakeDevice().mac, 502};
  discovery.scripted = {{10, "127.0.0.2"}, {20, "127.0.0.3"}, {30, "127.0.0.4"}};
  search.Run(link, request);
  ASSERT_EQ(link.opens.size(), 3u);
  for (const test::OpenedWith& o : link.opens) EXPECT_EQ(o.tcpPort, 502) << o.ip;
  ASSERT_EQ(view.rows.size(), 3u);
  const std::pair<const char*, int> ports[] = {{"O2A0000002", 1502}, {"O2A0000003", 2502}, {"O2A0000004", 502}};
  for (const auto& [serial, port] : ports) {
    ASSERT_NE(Row(serial), nullptr) << serial;
    EXPECT_EQ(Row(serial)->settings->Port, port) << serial;
  }
  EXPECT_EQ(Row("O2A0000003")->text, "Ethernet [127.0.0.3 - 2502] - [@0x00.0x1A.0x2B.0x3C.0x4D.0x5E]");
  ExpectSameSettings(settings, before);
}

// The ARP entry is compared with the MAC read from the device. If they are equal, the MAC is shown
// plain. With no ARP entry, the device MAC is shown after "@". If they differ, the ARP MAC is
// shown after "!". If the device MAC is unread, the ARP MAC is shown plain. With neither, the
// bracket is left out.
TEST_F(DeviceSearchEthernet, MacTextComparesTheNeighbourTableWithTheDevice) {
  const MacAddress same{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
  const MacAddress other{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5F};
  struct Case {
    const char* name;
    std::optional<MacAddress> arp;
    bool deviceMac;
    const char* text;
  } cases[] = {
      {"equal", same, true, "Ethernet [127.0.0.2 - 502] - [0x00.0x1A.0x2B.0x3C.0x4D.0x5E]"},
      {"no ARP answer", std::nullopt, true, "Ethernet [127.0.0.2 - 502] - [@0x00.0x1A.0x2B.0x3C.0x4D.0x5E]"},
      {"different", other, true, "Ethernet [127.0.0.2 - 502] - [!0x00.0x1A.0x2B.0x3C.0x4D.0x5F]"},
      {"device MAC unread", other, false, "Ethernet [127.0.0.2 - 502] - [0x00.0x1A.0x2B.0x3C.0x4D.0x5F]"},
      {"neither", std::nullopt, false, "Ethernet [127.0.0.2 - 502]"},
  };
  for (const Case& c : cases) {
    // The fixture is shared by all cases, so rows, ARP entries and questions are cleared and the
    // answer is scripted again before each Run.
    view.rows.clear();
    arp.entries.clear();
    if (c.arp) arp.entries["127.0.0.2"] = *c.arp;
    FakeDevice d;
    if (!c.deviceMac) d.mac.reset();
    devices["127.0.0.2"] = d;
    discovery.questions.clear();
    discovery.scripted = {{5, "127.0.0.2"}};
    search.Run(link, request);
    ASSERT_EQ(view.rows.size(), 1u) << c.name;
    EXPECT_EQ(view.rows[0].text, c.text) << c.name;
  }
}

// The Ethernet block read fails after identification, yet a row is made with probe port 502 and
// the device MAC text, and the failure code appears among the statuses.
TEST_F(DeviceSearchEthernet, FailedEthernetReadAfterIdentificationStillMakesARowOnTheProbePort) {
  devices["127.0.0.4"] = FakeDevice{21019, "O2A0000004", FakeDevice().mac, 1502, rc::CommFailure};
  discovery.scripted = {{5, "127.0.0.4"}};
  search.Run(link, request);
  ASSERT_EQ(view.rows.size(), 1u);
  EXPECT_EQ(view.rows[0].settings->Port, 502);
  EXPECT_EQ(view.rows[0].text, "Ethernet [127.0.0.4 - 502] - [@0x00.0x1A.0x2B.0x3C.0x4D.0x5E]");
  // The probe's own status shows the failed read.
  EXPECT_NE(std::find(view.statuses.begin(), view.statuses.end(), std::make_pair(kError, rc::CommFailure)),
            view.statuses.end());
}

// Model 4242 is not known, so only the identification block at 0x0000 is read, and the row text
// has no MAC bracket.
TEST_F(DeviceSearchEthernet, UnknownModelIsListedWithoutFurtherReads) {
  devices["127.0.0.5"] = FakeDevice{4242, "ZZ"};
  discovery.scripted = {{5, "127.0.0.5"}};
  search.Run(link, request);
  ASSERT_EQ(view.rows.size(), 1u);
  EXPECT_EQ(link.reads, (std::vector<uint16_t>{0x0000}));
  EXPECT_EQ(view.rows[0].text, "Ethernet [127.0.0.5 - 502]");
}

// The first probe's open delivers a second answer and moves the clock 1000 ms past the 200 ms
// wait. The answer is queued, not probed inside the running probe (maxDepth 1), and it is still
// probed after the wait has run out.
TEST_F(DeviceSearchEthernet, AnswerDuringAProbeWaitsForItsTurn) {
  devices["127.0.0.2"] = FakeDevice{21019, "O2A0000002"};
  devices["127.0.0.3"] = FakeDevice{21019, "O2A0000003"};
  discovery.scripted = {{5, "127.0.0.2"}};
  std::vector<AnsiString> ipAtRead;
  link.onOpen = [&] {
    // Messages run while the TCP link connects; a slow connect outlasts the UDP wait.
    if (link.opens.size() == 1) discovery.Deliver("127.0.0.3");
    clock.Advance(1000);
  };
  search.Run(link, request);
  EXPECT_EQ(link.maxDepth, 1) << "a probe never runs inside another";
  ASSERT_EQ(link.opens.size(), 2u);
  EXPECT_EQ(link.opens[0].ip, "127.0.0.2");
  EXPECT_EQ(link.opens[1].ip, "127.0.0.3");
  EXPECT_EQ(view.rows.size(), 2u);
  ExpectSameSettings(settings, before);
}

TEST_F(DeviceSearchEthernet, RepeatedSenderWaitingInTheQueueIsProbedOnce) {
  devices["127.0.0.2"] = FakeDevice{21019, "O2A0000002"};
  discovery.scripted = {{5, "127.0.0.2"}};
  link.onOpen = [&] {
    if (link.opens.size() == 1) {
      discovery.Deliver("127.0.0.3");
      discovery.Deliver("127.0.0.3");
    }
  };
  search.Run(link, request);
  EXPECT_EQ(link.opens.size(), 2u);
}

// When the local UDP port cannot be bound, no question is sent, no probe is made, and the search
// ends with OpenFailed.
TEST_F(DeviceSearchEthernet, UnboundLocalPortEndsTheSearchWithItsCode) {
  discovery.bindable = false;
  search.Run(link, request);
  EXPECT_TRUE(discovery.questions.empty());
  EXPECT_TRUE(link.opens.empty());
  ASSERT_FALSE(view.statuses.empty());
  EXPECT_EQ(view.statuses.back(), std::make_pair(kError, rc::OpenFailed));
  ExpectSameSettings(settings, before);
}

// After Run returns, a late answer opens nothing.
TEST_F(DeviceSearchEthernet, AnswerAfterTheSearchIsIgnored) {
  search.Run(link, request);
  discovery.Deliver("127.0.0.2");
  EXPECT_TRUE(link.opens.empty());
}

// ---- texts ------------------------------------------------------------------------------------------------

TEST(NeighbourTable, FindsOnlyCompleteEntriesOfTheAddress) {
  // Entries flagged 0x2 and 0x6 count and 0x0 does not. Lower-case hex digits are read into the
  // bytes, and an entry with non-hex digits is rejected.
  const std::string table =
      "IP address       HW type     Flags       HW address            Mask     Device\n"
      "192.168.1.1      0x1         0x2         00:1a:2b:3c:4d:5e     *        eth0\n"
      "192.168.1.7      0x1         0x0         00:00:00:00:00:00     *        eth0\n"
      "192.168.1.8      0x1         0x6         aa:bb:cc:dd:ee:0f     *        eth0\n"
      "192.168.1.9      0x1         0x2         zz:bb:cc:dd:ee:0f     *        eth0\n"
      "192.168.1.10     0x1         0x2         00:00:00:00:00:00     *        eth0\n";
  struct Case {
    const char* ip;
    std::optional<MacAddress> mac;
  } cases[] = {
      {"192.168.1.1", MacAddress{0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}},
      {"192.168.1.7", std::nullopt},   // incomplete
      {"192.168.1.8", MacAddress{0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0x0F}},
      {"192.168.1.9", std::nullopt},   // malformed
      {"192.168.1.10", std::nullopt},  // all zero
      {"192.168.1.11", std::nullopt},  // absent
      {"192.168.1", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FindArpEntry(table, c.ip), c.mac) << c.ip;
  EXPECT_EQ(FindArpEntry("", "192.168.1.1"), std::nullopt);
}

TEST(NeighbourTable, MissingFileGivesNothing) {
  // A table file that cannot be opened gives no entry instead of an error.
  ArpTable table("/nonexistent/arp");
  EXPECT_EQ(table.Lookup("127.0.0.1"), std::nullopt);
}

// Each byte is written as 0x plus two upper-case hex digits, so 0x00 keeps its leading zero, and
// the bytes are joined by dots.
TEST(NeighbourTable, MacTextIsUpperCaseHexJoinedByDots) {
  EXPECT_EQ(MacText({0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0xFE}), "0x00.0x1A.0x2B.0x3C.0x4D.0xFE");
}

}  // namespace
}  // namespace ovr

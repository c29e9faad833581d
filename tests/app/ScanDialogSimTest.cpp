// The device search dialog end to end against ovrel2-sim: an RS485 sweep over a pseudo-terminal and an
// Ethernet search on loopback that finds three simulated devices; a confirmed row then reaches its device.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

#include "app/TFrmScan.h"
#include "comm/ArpTable.h"
#include "comm/TCommEthernet.h"
#include "comm/TCommRS485.h"
#include "controls/TCSpinEditP.h"
#include "resources/ImageList.h"
#include "tests/sim/SimProcess.h"
#include "views/TDeviceStatusBar.h"

namespace ovr {
namespace {

// Only the listed rows of a check list stay checked.
void CheckOnly(QListWidget* list, std::initializer_list<int> rows) {
  // All rows are cleared first, so checks left over from the dialog's defaults or from saved
  // settings cannot widen the sweep.
  for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
  for (int r : rows) list->item(r)->setCheckState(Qt::Checked);
}

TEST(ScanDialogSim, Rs485SweepFindsTheDeviceAtItsAddressAndLine) {
  // The sweep below sends four probes and every one reaches the simulator's log. Yet only the
  // probe at address 3 and 19200 baud yields a row, as the expectations show.
  test::SimProcess sim({"--no-tcp", "--line", "19200,none,1", "--slave", "3", "--strict-line", "--serial",
                        "RS00000003"});
  ASSERT_TRUE(sim.ready());
  TConfigCommRS485 settings;
  settings.SetTimeReverse(0);
  settings.SetMaxRetry(3);
  TCommRS485 link(&settings);
  const ImageList images = MakeMainImageList();
  TFrmScan dialog;
  // The port combo then holds only the simulator's pseudo-terminal, so index 0 below is that path.
  dialog.PortLister = [&](std::vector<AnsiString>& list) {
    list = {sim.rtuPath()};
    return true;
  };
  // Type 2 is the RS485 sweep, with the address, baud rate, parity and stop-bit groups shown.
  ASSERT_TRUE(dialog.load(2, &link, &images));
  dialog.cbCommPort->setCurrentIndex(0);
  // This is called by hand after the index is set, as the fixture in the fake-link tests also
  // does, so the dialog takes the chosen port and enables "Scan".
  dialog.cbCommPortChange();
  dialog.CSEFirstAdress->SetValue(2);
  dialog.CSELastAdress->SetValue(3);
  CheckOnly(dialog.CLBBaudRate, {2, 3});  // 9600, 19200
  CheckOnly(dialog.CLBParity, {0});
  CheckOnly(dialog.CLBStopBit, {0});
  // This value becomes the adopted settings' Timeout on store, as the fake-link test shows with
  // 120. It is kept small so the three unanswered probes cost little.
  dialog.CseIRTimeout->SetValue(80);
  dialog.MaxRetry = 3;  // section "SCAN": the optical probe's attempts, not the sweep's
  // The sweep has run to its end when click() returns: the log and the rows are checked straight
  // after, with no wait.
  dialog.BitBtnScan->click();

  // One attempt per probe: four probes, four requests (the three unanswered ones are not repeated).
  const std::vector<test::SimProcess::Entry> log = sim.Log();
  // Two addresses times two baud rates times one parity times one stop bit gives 4 probes. The
  // settings' MaxRetry of 3 does not multiply them.
  ASSERT_EQ(log.size(), 4u);
  const char* const slaves[] = {"02", "02", "03", "03"};
  // The request's first two characters carry the slave address. Both probes at address 2 come
  // before those at address 3, so the address is the sweep's outer loop.
  for (size_t i = 0; i < log.size(); ++i) EXPECT_EQ(log[i].request.substr(0, 2), slaves[i]) << i;
  ASSERT_EQ(dialog.ListNewApp->rowCount(), 1);
  EXPECT_EQ(dialog.ListNewApp->item(0, 0)->text(), "MX19 - RS00000003");
  // A row's address reads "RS485 [port:baud,parity name,stop text] @address".
  EXPECT_EQ(dialog.ListNewApp->item(0, 1)->text(),
            QString::fromStdString("RS485 [" + sim.rtuPath() + ":19200,Sans,1] @3"));
  EXPECT_EQ(dialog.StatusBar->Text(), "OK");
  dialog.ListNewApp->selectRow(0);
  // store(1) with a selected row returns 1 and writes that row's settings into the object the link
  // was built on.
  ASSERT_EQ(dialog.store(1), 1);
  EXPECT_EQ(settings.PortName, sim.rtuPath());
  EXPECT_EQ(settings.BaudRate, 19200);
  EXPECT_EQ(settings.AdrEsc, 3);
  EXPECT_EQ(settings.MaxRetry, 3);

  // The adopted settings reach the device.
  TBaseRegisterMap ident;
  // The link holds a pointer to the same settings object, so this open already uses the adopted
  // port, baud rate and address.
  ASSERT_EQ(link.Open(), rc::Ok);
  EXPECT_EQ(ident.Read(link), rc::Ok);
  EXPECT_EQ(ident.SerialNumber, "RS00000003");
}

TEST(ScanDialogSim, EthernetSearchFindsThreeDevicesAndTheChosenOneAnswers) {
  test::SimProcess sim({"--devices", "3", "--udp-port", "0", "--no-rtu", "--serial", "O2A0000001"});
  ASSERT_TRUE(sim.ready());
  TConfigCommEthernet settings;
  // These values differ from anything a found device gives, so the checks after the search show
  // the probes put them back.
  settings.SetIpAdr("127.0.0.9");
  settings.SetPort(1502);
  settings.SetTimeReverse(0);
  TCommEthernet link(&settings);
  const ImageList images = MakeMainImageList();
  TFrmScan dialog;
  // The dialog asks loopback rather than its default 255.255.255.255. Local port 0 avoids a clash
  // on its default 32190.
  dialog.Network.broadcastAddress = "127.0.0.1";
  dialog.Network.broadcastPort = static_cast<uint16_t>(sim.udpPort());
  dialog.Network.localPort = 0;
  // This is the TCP port each answering device is probed on (default 502); on store it becomes the
  // settings' Port.
  dialog.ProbePort = sim.tcpPort();
  dialog.UDPDelay = 300;
  ASSERT_TRUE(dialog.load(3, &link, &images));
  dialog.BitBtnScan->click();

  ASSERT_EQ(dialog.ListNewApp->rowCount(), 3);
  QStringList rows;
  for (int r = 0; r < 3; ++r)
    rows << dialog.ListNewApp->item(r, 0)->text() + " | " + dialog.ListNewApp->item(r, 1)->text();
  // The three devices may answer in any order, so the rows are compared sorted.
  rows.sort();
  const QString port = QString::number(sim.tcpPort());
  // Loopback has no neighbour entries: every row shows the device's own MAC address after "@".
  EXPECT_EQ(rows, (QStringList{
                      "MX19 - O2A0000001 | Ethernet [127.0.0.1 - " + port + "] - [@0x00.0x1A.0x2B.0x3C.0x4D.0x5E]",
                      "MX19 - O2A0000002 | Ethernet [127.0.0.2 - " + port + "] - [@0x00.0x1A.0x2B.0x3C.0x4D.0x5F]",
                      "MX19 - O2A0000003 | Ethernet [127.0.0.3 - " + port + "] - [@0x00.0x1A.0x2B.0x3C.0x4D.0x60]",
                  }));
  EXPECT_EQ(dialog.StatusBar->Text(), "OK");
  EXPECT_EQ(settings.IpAdr, "127.0.0.9") << "the probes' changes are undone";
  EXPECT_EQ(settings.Port, 1502);

  // The rows are not sorted in the table, so the row for the second device is found by its serial.
  int second = -1;
  for (int r = 0; r < 3; ++r)
    if (dialog.ListNewApp->item(r, 0)->text().endsWith("O2A0000002")) second = r;
  dialog.ListNewApp->selectRow(second);
  ASSERT_EQ(dialog.store(1), 1);
  EXPECT_EQ(settings.IpAdr, "127.0.0.2");
  EXPECT_EQ(settings.Port, sim.tcpPort());

  TBaseRegisterMap ident;
  ASSERT_EQ(link.Open(), rc::Ok);
  EXPECT_EQ(ident.Read(link), rc::Ok);
  EXPECT_EQ(ident.SerialNumber, "O2A0000002");
}

TEST(ScanDialogUdp, NoAnswerEndsWithAnEmptyListAfterTwoQuestions) {
  // A peer that hears the questions and never answers.
  QUdpSocket silent;
  // Port 0 gives a free loopback port. The socket never reads until the search is over, so every
  // question waits for it there.
  ASSERT_TRUE(silent.bind(QHostAddress("127.0.0.1"), 0));
  TConfigCommEthernet settings;
  TCommEthernet link(&settings);
  const ImageList images = MakeMainImageList();
  TFrmScan dialog;
  dialog.Network.broadcastAddress = "127.0.0.1";
  dialog.Network.broadcastPort = silent.localPort();
  dialog.Network.localPort = 0;
  dialog.UDPDelay = 100;
  ASSERT_TRUE(dialog.load(3, &link, &images));
  QElapsedTimer timer;
  timer.start();
  dialog.BitBtnScan->click();
  // Two questions with a UDPDelay of 100 each give at least 200 elapsed before click() returns.
  EXPECT_GE(timer.elapsed(), 200);
  EXPECT_EQ(dialog.ListNewApp->rowCount(), 0);
  EXPECT_EQ(dialog.StatusBar->Text(), "OK");
  int questions = 0;
  while (silent.hasPendingDatagrams()) {
    // Every datagram must carry exactly this question payload.
    EXPECT_EQ(silent.receiveDatagram().data(), QByteArray("O2?"));
    ++questions;
  }
  EXPECT_EQ(questions, 2);
}

TEST(ScanDialogUdp, LocalPortInUseIsReportedAndTheSearchEnds) {
  QUdpSocket holder;
  // DontShareAddress keeps the port exclusive, so the dialog's own bind to it fails.
  ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, 0, QUdpSocket::DontShareAddress));
  TConfigCommEthernet settings;
  TCommEthernet link(&settings);
  TFrmScan dialog;
  dialog.Network.broadcastAddress = "127.0.0.1";
  dialog.Network.localPort = holder.localPort();
  // load accepts a null image list here.
  ASSERT_TRUE(dialog.load(3, &link, nullptr));
  dialog.BitBtnScan->click();
  // The failure ends the search at once: "Scan" is enabled again and "Stop" is disabled.
  EXPECT_EQ(dialog.StatusBar->Text(), "Ouverture port de communication impossible");
  EXPECT_TRUE(dialog.BitBtnScan->isEnabled());
  EXPECT_FALSE(dialog.BitBtnStop->isEnabled());
}

}  // namespace
}  // namespace ovr

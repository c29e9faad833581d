// The main window's search against ovrel2-sim playing three devices on loopback: the row confirmed in the search
// dialog becomes the PC link and "Lecture" then reads that device.
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "app/TFrmScan.h"
#include "controls/TCSpinEditP.h"
#include "tests/app/DeviceWorkflowFixture.h"

namespace ovr {
namespace {

using test::Road;
using test::ScriptedMessages;

class SearchThenRead : public test::DeviceWorkflowTest {};

TEST_F(SearchThenRead, TheConfirmedDeviceIsTheOneRead) {
  // Start runs the main window's workflow over TCP against a simulator playing three devices, the
  // first with serial O2A0000001.
  Start(Road::Tcp, {"--devices", "3", "--udp-port", "0", "--serial", "O2A0000001"});
  ASSERT_NE(FrmScan, nullptr);
  // These fields point the search dialog at loopback and at the simulator's own ports instead of
  // its network defaults.
  FrmScan->Network.broadcastAddress = "127.0.0.1";
  FrmScan->Network.broadcastPort = static_cast<uint16_t>(Sim().udpPort());
  FrmScan->Network.localPort = 0;
  FrmScan->ProbePort = Sim().tcpPort();
  FrmScan->UDPDelay = 200;
  int rows = -1;
  // The user, once the dialog shows: search, choose the device 127.0.0.3, confirm.
  QTimer::singleShot(0, [&] {
    FrmScan->BitBtnScan->click();
    rows = FrmScan->ListNewApp->rowCount();
    for (int r = 0; r < rows; ++r)
      if (FrmScan->ListNewApp->item(r, 1)->text().startsWith("Ethernet [127.0.0.3 ")) FrmScan->ListNewApp->selectRow(r);
    FrmScan->BitBtnValider->click();
  });
  ScriptedMessages boxes;  // none
  W().ActionCommScanExecute();

  EXPECT_EQ(rows, 3);
  const TConfigCommEthernet& pc = *FormCommPC->GetConfigEthernet();
  EXPECT_EQ(pc.IpAdr, "127.0.0.3");
  EXPECT_EQ(pc.Port, Sim().tcpPort());
  // The adopted row changes the address and port but not the link's number of attempts.
  EXPECT_EQ(pc.MaxRetry, 3) << "the PC link keeps its number of attempts";
  EXPECT_EQ(StatusText(), "OK");
  // The device number read afterwards is the third device's, so "Lecture" reached 127.0.0.3.
  EXPECT_EQ(W().Config.Description.NumeroAppareil(), "O2A0000003");
  EXPECT_EQ(W().Config.Comm.Ethernet.AdrIP(), "127.0.0.3");
  EXPECT_EQ(ToAnsi(W().StatusBar->PanelText(0)), "Ethernet [127.0.0.3 - " + std::to_string(Sim().tcpPort()) + "]");
}

TEST_F(SearchThenRead, CancelledSearchLeavesTheLinkAndConfigurationAlone) {
  Start(Road::Tcp, {"--udp-port", "0"});
  FrmScan->Network.broadcastAddress = "127.0.0.1";
  FrmScan->Network.broadcastPort = static_cast<uint16_t>(Sim().udpPort());
  FrmScan->Network.localPort = 0;
  FrmScan->ProbePort = Sim().tcpPort();
  FrmScan->UDPDelay = 100;
  // The PC link's address is kept before the search so the cancel can be checked against it.
  const AnsiString ip = FormCommPC->GetConfigEthernet()->IpAdr;
  QTimer::singleShot(0, [&] {
    FrmScan->BitBtnScan->click();
    // A row is selected and then cancelled, so only the cancel keeps the settings unchanged.
    FrmScan->ListNewApp->selectRow(0);
    FrmScan->BitBtnAnnuler->click();
  });
  ScriptedMessages boxes;  // none
  W().ActionCommScanExecute();
  EXPECT_EQ(FormCommPC->GetConfigEthernet()->IpAdr, ip);
  // The device number stays empty because no read followed the cancelled search.
  EXPECT_EQ(W().Config.Description.NumeroAppareil(), "");
}

TEST_F(SearchThenRead, PcLinkDialogSearchFillsItsEthernetFields) {
  Start(Road::Tcp, {"--devices", "2", "--udp-port", "0"});
  FrmScan->Network.broadcastAddress = "127.0.0.1";
  FrmScan->Network.broadcastPort = static_cast<uint16_t>(Sim().udpPort());
  FrmScan->Network.localPort = 0;
  FrmScan->ProbePort = Sim().tcpPort();
  FrmScan->UDPDelay = 100;
  // An address no simulated device has, so the fields filled in afterwards show that the search
  // changed them.
  FormCommPC->GetConfigEthernet()->SetIpAdr("10.1.1.1");
  FormCommPC->CBTypeCommPCChange();
  bool onTheDialogsSettings = false;
  QTimer::singleShot(0, [&] {
    // The search must open as an Ethernet search (type 3) on the PC link dialog's own settings
    // object, compared by pointer rather than by value.
    onTheDialogsSettings = FrmScan->ScanType == 3 && FrmScan->ScanLink &&
                           FrmScan->ScanLink->GetConfig() == FormCommPC->GetConfigEthernet();
    FrmScan->BitBtnScan->click();
    for (int r = 0; r < FrmScan->ListNewApp->rowCount(); ++r)
      if (FrmScan->ListNewApp->item(r, 1)->text().startsWith("Ethernet [127.0.0.2 ")) FrmScan->ListNewApp->selectRow(r);
    FrmScan->BitBtnValider->click();
  });
  FormCommPC->BitBtnScan->click();
  EXPECT_TRUE(onTheDialogsSettings);
  EXPECT_EQ(FormCommPC->GetConfigEthernet()->IpAdr, "127.0.0.2");
  // Both the edit field and the port spin box show the adopted address and port, not just the
  // settings object.
  EXPECT_EQ(FormCommPC->EdAdrIp->text(), "127.0.0.2");
  EXPECT_EQ(FormCommPC->csePort->GetValue(), Sim().tcpPort());
}

}  // namespace
}  // namespace ovr

// The device search dialog over a fake link: layout by link type, the sweep's choices, rows and their texts,
// "Arrêter" and closing during a sweep, adopting a row, the INI section "SCAN".
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <pty.h>
#include <unistd.h>

#include "app/TFrmScan.h"
#include "controls/TCSpinEditP.h"
#include "platform/IniFile.h"
#include "resources/ImageList.h"
#include "tests/comm/SearchFakes.h"
#include "tests/common/TestEnv.h"
#include "views/TDeviceStatusBar.h"

namespace ovr {
namespace {

using test::FakeDevice;

// The fixture is a dialog listing two fake ports, plus RS485 settings with distinctive values
// copied into `before`, so each test can tell whether a sweep changed them or put them back.
class ScanDialog : public ::testing::Test {
 protected:
  ScanDialog() {
    // The lister is set before FormCreate, the same order the round-trip test keeps for its second
    // dialog.
    dialog.PortLister = [](std::vector<AnsiString>& list) {
      list = {"ttyS0", "ttyUSB0"};
      return true;
    };
    dialog.FormCreate();
    // None of these values is one a sweep adopts here (ttyUSB0, 19200, address 2, Timeout 120), so
    // any change made by store shows.
    rs485.SetPortName("ttyS9");
    rs485.SetBaudRate(38400);
    rs485.SetAdrEsc(7);
    rs485.SetMaxRetry(3);
    rs485.SetTimeout(1000);
    // This is a copy by value: later changes to rs485 leave `before` as it was.
    before = rs485;
  }

  void SelectPort(const QString& port) {
    // An unlisted name gives findText -1, which leaves no port selected.
    dialog.cbCommPort->setCurrentIndex(dialog.cbCommPort->findText(port));
    dialog.cbCommPortChange();
  }
  // Only the listed rows of a check list stay checked.
  static void CheckOnly(QListWidget* list, std::initializer_list<int> rows) {
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
    for (int r : rows) list->item(r)->setCheckState(Qt::Checked);
  }
  // Addresses 1..2 at 9600 and 19200, no parity, one stop bit.
  void SmallSweep() {
    // An ASSERT inside a void helper only leaves the helper on failure; the calling test goes on.
    ASSERT_TRUE(dialog.load(2, &link, &images));
    SelectPort("ttyUSB0");
    dialog.CSEFirstAdress->SetValue(1);
    dialog.CSELastAdress->SetValue(2);
    // Rows 2 and 3 are 9600 and 19200; with two addresses this makes 4 probes.
    CheckOnly(dialog.CLBBaudRate, {2, 3});
    CheckOnly(dialog.CLBParity, {0});
    CheckOnly(dialog.CLBStopBit, {0});
    dialog.CseIRTimeout->SetValue(120);
  }

  const ImageList images = MakeMainImageList();
  TConfigCommRS485 rs485;
  TConfigCommRS485 before;
  // link and dialog are declared after rs485, so the settings exist when the link is built. The
  // dialog, declared last, is destroyed first.
  test::SearchFakeLink link{&rs485};
  TFrmScan dialog;
};

TEST_F(ScanDialog, LayoutFollowsTheLinkType) {
  TConfigCommIR ir;
  test::SearchFakeLink irLink(&ir);
  TConfigCommEthernet ethernet;
  test::SearchFakeLink ethernetLink(&ethernet);

  // Type 1 is the optical probe. The RS panel stays visible but shrinks to 28 with its four groups
  // hidden.
  ASSERT_TRUE(dialog.load(1, &irLink, &images));
  EXPECT_FALSE(dialog.PScanParamRS->isHidden());
  EXPECT_EQ(dialog.PScanParamRS->height(), 28);
  for (QGroupBox* box : {dialog.GBAdresses, dialog.GBBaudRate, dialog.GBParity, dialog.GBStopBits})
    EXPECT_TRUE(box->isHidden());
  // A dialog fresh from FormCreate has no port selected, so "Scan" stays disabled until one is
  // chosen.
  EXPECT_FALSE(dialog.BitBtnScan->isEnabled()) << "no port selected";
  SelectPort("ttyS0");
  EXPECT_TRUE(dialog.BitBtnScan->isEnabled());

  ASSERT_TRUE(dialog.load(2, &link, &images));
  EXPECT_EQ(dialog.PScanParamRS->height(), 116);
  for (QGroupBox* box : {dialog.GBAdresses, dialog.GBBaudRate, dialog.GBParity, dialog.GBStopBits})
    EXPECT_FALSE(box->isHidden());
  EXPECT_TRUE(dialog.BitBtnScan->isEnabled()) << "the port chosen before is selected again";

  // Type 3 is the Ethernet search: it needs no port, so "Scan" is enabled at once.
  ASSERT_TRUE(dialog.load(3, &ethernetLink, &images));
  EXPECT_TRUE(dialog.PScanParamRS->isHidden());
  EXPECT_TRUE(dialog.BitBtnScan->isEnabled());
  EXPECT_FALSE(dialog.BitBtnStop->isEnabled());
  EXPECT_FALSE(dialog.BitBtnValider->isEnabled());

  // Type 0, a null link and a settings object of the wrong kind each make Execute return 2, the
  // same value store gives on cancel.
  EXPECT_EQ(dialog.Execute(0, &link, &images), 2);
  EXPECT_EQ(dialog.Execute(3, nullptr, &images), 2);
  EXPECT_EQ(dialog.Execute(3, &link, &images), 2) << "an RS485 settings object cannot serve an Ethernet search";
}

TEST_F(ScanDialog, TheChecksListTheirChoices) {
  auto texts = [](QListWidget* list) {
    QStringList t;
    for (int i = 0; i < list->count(); ++i) t << list->item(i)->text();
    return t;
  };
  EXPECT_EQ(texts(dialog.CLBBaudRate), (QStringList{"2400", "4800", "9600", "19200", "38400", "115200"}));
  EXPECT_EQ(texts(dialog.CLBParity), (QStringList{"Sans", "Impaire", "Pair"}));
  EXPECT_EQ(texts(dialog.CLBStopBit), (QStringList{"1", "2"}));
  EXPECT_EQ(dialog.ListNewApp->horizontalHeaderItem(0)->text(), QString::fromUtf8("Appareil trouvé"));
  EXPECT_EQ(dialog.ListNewApp->horizontalHeaderItem(1)->text(), "Adresse");
  EXPECT_EQ(dialog.windowTitle(), "Rechercher");
  EXPECT_EQ(dialog.size(), QSize(712, 598));
}

TEST_F(ScanDialog, AsksTheWholeNetworkUnlessToldOtherwise) {
  EXPECT_EQ(dialog.Network.broadcastAddress, "255.255.255.255");
  EXPECT_EQ(dialog.Network.broadcastPort, 32195);
  // The local port differs from the port the question is sent to (32190 against 32195).
  EXPECT_EQ(dialog.Network.localPort, 32190);
  EXPECT_EQ(dialog.ProbePort, 502);
  EXPECT_EQ(dialog.UDPDelay, 1000);
}

TEST_F(ScanDialog, RowsShowModelSerialAndProbeAndOkAdoptsTheChosenOne) {
  const FakeDevice device{21013, "A123456789"};
  // Only the probe at address 2 and 19200 baud meets a device; every other probe meets silence.
  link.deviceFor = [&](const TConfigCommBase& s) { return s.AdrEsc == 2 && s.BaudRate == 19200 ? &device : nullptr; };
  SmallSweep();
  dialog.BitBtnScan->click();
  ASSERT_EQ(link.opens.size(), 4u);
  // The fourth and last probe opens with one attempt, not the 3 the settings hold: the RS485 sweep
  // does not use the PC link's attempts.
  EXPECT_EQ(link.opens[3].maxRetry, 1);
  ASSERT_EQ(dialog.ListNewApp->rowCount(), 1);
  EXPECT_EQ(dialog.ListNewApp->item(0, 0)->text(), "MX13 - A123456789");
  EXPECT_EQ(dialog.ListNewApp->item(0, 1)->text(), "RS485 [ttyUSB0:19200,Sans,1] @2");
  EXPECT_EQ(dialog.StatusBar->Text(), "OK");
  EXPECT_EQ(dialog.StatusBar->ExtraText(), "");
  EXPECT_TRUE(dialog.BitBtnScan->isEnabled());
  EXPECT_FALSE(dialog.BitBtnStop->isEnabled());
  EXPECT_FALSE(dialog.BitBtnValider->isEnabled()) << "no row selected yet";
  // The sweep changes the settings for each probe and then restores them, even though it found a
  // device.
  EXPECT_EQ(rs485.BaudRate, before.BaudRate) << "the probes' changes are undone";
  EXPECT_EQ(rs485.AdrEsc, before.AdrEsc);

  dialog.ListNewApp->selectRow(0);
  EXPECT_TRUE(dialog.BitBtnValider->isEnabled());
  // store(1) copies the row's port, baud rate, parity byte, stop byte and address, and takes the
  // Timeout from the dialog's time-out field (120).
  EXPECT_EQ(dialog.store(1), 1);
  EXPECT_EQ(rs485.PortName, "ttyUSB0");
  EXPECT_EQ(rs485.BaudRate, 19200);
  EXPECT_EQ(rs485.Parity, 0);
  EXPECT_EQ(rs485.StopBits, 0);
  EXPECT_EQ(rs485.AdrEsc, 2);
  EXPECT_EQ(rs485.Timeout, 120);
  EXPECT_EQ(rs485.MaxRetry, 3) << "the PC link keeps its number of attempts";
  // Adopting a row also empties the list.
  EXPECT_EQ(dialog.ListNewApp->rowCount(), 0);
}

TEST_F(ScanDialog, OkWithoutARowOrCancelChangesNothing) {
  const FakeDevice device;
  // Every probe finds a device, so the 2 by 2 sweep gives 4 rows.
  link.deviceFor = [&](const TConfigCommBase&) { return &device; };
  SmallSweep();
  dialog.BitBtnScan->click();
  ASSERT_EQ(dialog.ListNewApp->rowCount(), 4);
  // Confirming without a selected row returns 2, as cancel does, and writes nothing.
  EXPECT_EQ(dialog.store(1), 2);
  SmallSweep();
  dialog.BitBtnScan->click();
  dialog.ListNewApp->selectRow(1);
  // Cancel (2) with a row selected also leaves every field as `before` holds it.
  EXPECT_EQ(dialog.store(2), 2);
  EXPECT_EQ(rs485.BaudRate, before.BaudRate);
  EXPECT_EQ(rs485.AdrEsc, before.AdrEsc);
  EXPECT_EQ(rs485.PortName, before.PortName);
  EXPECT_EQ(rs485.Timeout, before.Timeout);
}

// Parity "Sans", "Impaire", "Pair" sweep with the bytes none 0, odd 1, even 2; stop bits "1" and "2" with 0 and
// 2; in list order, the stop bits inside each parity.
TEST_F(ScanDialog, ParityAndStopBitChoicesReachTheSweepAsTheirBytes) {
  SmallSweep();
  // One address and one baud rate leave 3 parities times 2 stop bits, which gives 6 opens.
  dialog.CSELastAdress->SetValue(1);
  CheckOnly(dialog.CLBBaudRate, {2});
  CheckOnly(dialog.CLBParity, {0, 1, 2});
  CheckOnly(dialog.CLBStopBit, {0, 1});
  dialog.BitBtnScan->click();
  ASSERT_EQ(link.opens.size(), 6u);
  const std::pair<int, int> bytes[] = {{0, 0}, {0, 2}, {1, 0}, {1, 2}, {2, 0}, {2, 2}};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(link.opens[i].parity, bytes[i].first) << i;
    EXPECT_EQ(link.opens[i].stop, bytes[i].second) << i;
  }
  // One choice alone gives its own byte.
  for (int row = 0; row < 3; ++row) {
    // opens accumulates across clicks, so it is emptied before each single-choice sweep.
    link.opens.clear();
    CheckOnly(dialog.CLBParity, {row});
    CheckOnly(dialog.CLBStopBit, {1});
    dialog.BitBtnScan->click();
    ASSERT_EQ(link.opens.size(), 1u) << row;
    EXPECT_EQ(link.opens[0].parity, row) << row;
    // Stop-bit row 1 ("2") gives the byte 2, whatever the parity.
    EXPECT_EQ(link.opens[0].stop, 2) << row;
  }
}

TEST_F(ScanDialog, StopEndsTheSweepAfterTheProbeInProgress) {
  SmallSweep();
  bool scanEnabled = true;
  // onOpen runs inside each probe's open, while the sweep is still going, so what it sees is the
  // dialog's state mid-sweep.
  link.onOpen = [&] {
    dialog.cbCommPortChange();  // another port chosen meanwhile
    scanEnabled = dialog.BitBtnScan->isEnabled();
    // "Stop" is pressed during the second of four probes. That probe still completes, but no third
    // one is opened.
    if (link.opens.size() == 2) dialog.BitBtnStop->click();
  };
  dialog.BitBtnScan->click();
  EXPECT_EQ(link.opens.size(), 2u);
  EXPECT_FALSE(scanEnabled) << "no second search while one runs";
  EXPECT_EQ(dialog.StatusBar->Text(), "Annulation de la demande en cours");
  EXPECT_EQ(rs485.BaudRate, before.BaudRate);
}

TEST_F(ScanDialog, ClosingTheWindowStopsTheSweepAndRestoresTheSettings) {
  SmallSweep();
  dialog.show();
  link.onOpen = [&] {
    // Closing during the first probe ends the sweep before any second open, and the settings are
    // restored even though the window went away.
    if (link.opens.size() == 1) dialog.close();
  };
  dialog.BitBtnScan->click();
  EXPECT_EQ(link.opens.size(), 1u);
  EXPECT_EQ(rs485.AdrEsc, before.AdrEsc);
  EXPECT_EQ(rs485.PortName, before.PortName);
  EXPECT_EQ(rs485.MaxRetry, before.MaxRetry);
}

TEST_F(ScanDialog, OpticalProbeUsesTheAttemptsOfItsSection) {
  TConfigCommIR ir;
  ir.SetMaxRetry(3);
  test::SearchFakeLink irLink(&ir);
  const FakeDevice device{21001, "IR0001"};
  irLink.deviceFor = [&](const TConfigCommBase&) { return &device; };
  test::TempDir dir;
  IniFile ini(dir.file("scan.ini"));
  // The SCAN section's MaxRetry (2) drives the optical probe, while the IR settings' own 3 is kept
  // on store.
  ini.WriteInteger("SCAN", "MaxRetry", 2);
  dialog.LoadSettings(ini);
  ASSERT_TRUE(dialog.load(1, &irLink, &images));
  SelectPort("ttyS0");
  dialog.BitBtnScan->click();
  ASSERT_EQ(irLink.opens.size(), 1u);
  EXPECT_EQ(irLink.opens[0].maxRetry, 2);
  ASSERT_EQ(dialog.ListNewApp->rowCount(), 1);
  // The optical row shows its port followed by a colon and nothing after it.
  EXPECT_EQ(dialog.ListNewApp->item(0, 1)->text(), "Optique [ttyS0:]");
  EXPECT_EQ(dialog.ListNewApp->item(0, 0)->text(), "MX01 - IR0001");
  dialog.ListNewApp->selectRow(0);
  EXPECT_EQ(dialog.store(1), 1);
  EXPECT_EQ(ir.PortName, "ttyS0");
  EXPECT_EQ(ir.MaxRetry, 3);
}

TEST_F(ScanDialog, SectionScanDefaultsAndRoundTrip) {
  test::TempDir dir;
  IniFile fresh(dir.file("fresh.ini"));
  // A file without a SCAN section gives every default: no port, addresses 1 to 247, all boxes
  // checked, time-out 300, UDPDelay 1000, MaxRetry 1.
  dialog.LoadSettings(fresh);
  EXPECT_EQ(dialog.cbCommPort->currentIndex(), -1);
  EXPECT_EQ(dialog.CSEFirstAdress->GetValue(), 1);
  EXPECT_EQ(dialog.CSELastAdress->GetValue(), 247) << "255 clamped by the field's range";
  for (QListWidget* list : {dialog.CLBBaudRate, dialog.CLBParity, dialog.CLBStopBit})
    for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->item(i)->checkState(), Qt::Checked);
  EXPECT_EQ(dialog.CseIRTimeout->GetValue(), 300);
  EXPECT_EQ(dialog.UDPDelay, 1000);
  EXPECT_EQ(dialog.MaxRetry, 1);

  SelectPort("ttyUSB0");
  dialog.CSEFirstAdress->SetValue(3);
  dialog.CSELastAdress->SetValue(40);
  // Rows 0 and 5 are 2400 and 115200.
  CheckOnly(dialog.CLBBaudRate, {0, 5});
  CheckOnly(dialog.CLBParity, {2});
  CheckOnly(dialog.CLBStopBit, {1});
  dialog.CseIRTimeout->SetValue(450);
  dialog.UDPDelay = 1500;
  dialog.MaxRetry = 2;
  IniFile saved(dir.file("saved.ini"));
  dialog.SaveSettings(saved);
  EXPECT_EQ(saved.ReadString("SCAN", "CommPort", "?"), "ttyUSB0");
  // Each baud box is saved as "b" plus its rate. 4800 was unchecked here, so it is read back false
  // against a default of true.
  EXPECT_FALSE(saved.ReadBool("SCAN", "b4800", true));
  EXPECT_TRUE(saved.ReadBool("SCAN", "b115200", false));
  EXPECT_TRUE(saved.ReadBool("SCAN", "bEven", false));
  // Only stop row 1 ("2") was checked, so "bOne" is saved false.
  EXPECT_FALSE(saved.ReadBool("SCAN", "bOne", true));

  // A second dialog loads the saved file, so the round trip cannot lean on state left in the first
  // dialog.
  TFrmScan other;
  other.PortLister = dialog.PortLister;
  other.FormCreate();
  other.LoadSettings(saved);
  EXPECT_EQ(other.cbCommPort->currentText(), "ttyUSB0");
  EXPECT_EQ(other.CSEFirstAdress->GetValue(), 3);
  EXPECT_EQ(other.CSELastAdress->GetValue(), 40);
  EXPECT_EQ(other.CLBBaudRate->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(other.CLBBaudRate->item(1)->checkState(), Qt::Unchecked);
  EXPECT_EQ(other.CLBParity->item(0)->checkState(), Qt::Unchecked);
  EXPECT_EQ(other.CLBStopBit->item(1)->checkState(), Qt::Checked);
  EXPECT_EQ(other.CseIRTimeout->GetValue(), 450);
  EXPECT_EQ(other.UDPDelay, 1500);
  EXPECT_EQ(other.MaxRetry, 2);
}

// The remembered port is listed when it names a terminal the machine's list misses (the simulator's
// pseudo-terminal), and stays chosen from one opening to the next; other names are not listed.
TEST_F(ScanDialog, TheRememberedPortIsListedWhenItIsATerminal) {
  char name[128] = {};
  int master = -1, slave = -1;
  // openpty gives the name of a real terminal that the fake lister does not return.
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  test::TempDir dir;
  IniFile ini(dir.file("scan.ini"));
  ini.WriteString("SCAN", "CommPort", name);
  dialog.LoadSettings(ini);
  EXPECT_EQ(dialog.cbCommPort->currentText(), name);
  // Three entries: the lister's two names plus the remembered terminal.
  EXPECT_EQ(dialog.cbCommPort->count(), 3);
  ASSERT_TRUE(dialog.load(2, &link, &images));
  EXPECT_EQ(dialog.cbCommPort->currentText(), name) << "kept selected by the next opening";
  EXPECT_TRUE(dialog.BitBtnScan->isEnabled());
  IniFile saved(dir.file("saved.ini"));
  dialog.SaveSettings(saved);
  EXPECT_EQ(saved.ReadString("SCAN", "CommPort", "?"), name);
  close(master);
  close(slave);

  // "/dev/null" is not a terminal and "ttyACM7" is not listed, so neither is added: no port is
  // selected and the count stays at 2.
  for (const char* other : {"/dev/null", "ttyACM7"}) {
    ini.WriteString("SCAN", "CommPort", other);
    dialog.LoadSettings(ini);
    EXPECT_EQ(dialog.cbCommPort->currentIndex(), -1) << other;
    EXPECT_EQ(dialog.cbCommPort->count(), 2) << other;
  }
}

// A remembered port that the machine's list already holds (a terminal, so that the only thing keeping it from
// a second row is that the list has it) is listed once, and chosen.
TEST_F(ScanDialog, TheRememberedPortIsNotListedTwice) {
  char name[128] = {};
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  const AnsiString pty = name;
  // The name is captured by copy, so the lister owns its string after `name` goes out of scope.
  dialog.PortLister = [pty](std::vector<AnsiString>& list) {
    list = {"ttyS0", pty, "ttyUSB0"};
    return true;
  };
  test::TempDir dir;
  IniFile ini(dir.file("scan.ini"));
  ini.WriteString("SCAN", "CommPort", name);
  dialog.LoadSettings(ini);
  QStringList rows;
  for (int i = 0; i < dialog.cbCommPort->count(); ++i) rows << dialog.cbCommPort->itemText(i);
  EXPECT_EQ(rows, (QStringList{"ttyS0", name, "ttyUSB0"}));
  // The terminal keeps its place in the lister's order (index 1), rather than being appended after
  // the other ports.
  EXPECT_EQ(dialog.cbCommPort->currentIndex(), 1);
  close(master);
  close(slave);
}

TEST_F(ScanDialog, HandEditedValuesAreKeptWithinBounds) {
  test::TempDir dir;
  IniFile ini(dir.file("bad.ini"));
  ini.WriteString("SCAN", "CommPort", "ttyGone");
  // From these values: FirstAdress 900 becomes 255, LastAdress -4 becomes 1, UDPDelay 2000000000
  // becomes 60000, MaxRetry -7 becomes 0, and the Timeout "abc" falls back to 300.
  ini.WriteInteger("SCAN", "FirstAdress", 900);
  ini.WriteInteger("SCAN", "LastAdress", -4);
  ini.WriteInteger("SCAN", "UDPDelay", 2000000000);
  ini.WriteInteger("SCAN", "MaxRetry", -7);
  ini.WriteString("SCAN", "Timeout", "abc");
  dialog.LoadSettings(ini);
  EXPECT_EQ(dialog.cbCommPort->currentIndex(), -1);
  EXPECT_EQ(dialog.CSEFirstAdress->GetValue(), 255);
  EXPECT_EQ(dialog.CSELastAdress->GetValue(), 1);
  EXPECT_EQ(dialog.UDPDelay, 60000);
  EXPECT_EQ(dialog.MaxRetry, 0);
  EXPECT_EQ(dialog.CseIRTimeout->GetValue(), 300);
}

}  // namespace
}  // namespace ovr

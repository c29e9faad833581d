// The PC link dialog: link types, values, parity and stop-bit mapping, turnaround rounding, INI file, cancel.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <pty.h>
#include <unistd.h>

#include "app/TFormCommPC.h"
#include "controls/TCSpinEditP.h"
#include "platform/IniFile.h"
#include "tests/common/TestEnv.h"

namespace ovr {
namespace {

// Each test gets a fresh temporary folder, an INI object on "ovrelset2.ini" inside it, and a
// dialog whose port list is fixed, so every test starts with no link type chosen and the same
// three ports.
class PcLinkDialog : public ::testing::Test {
 protected:
  PcLinkDialog() : ini_(dir_.file("ovrelset2.ini")) {
    // Replaces the real port search: every port combo box is filled from ttyS0, ttyUSB0 and
    // ttyUSB1, so the counts of 3 and 4 in the pseudo-terminal test follow from this list.
    dialog_.PortLister = [](std::vector<AnsiString>& list) {
      list = {"ttyS0", "ttyUSB0", "ttyUSB1"};
      return true;
    };
    dialog_.UpdateControls();
  }
  // findText gives -1 for a missing entry. The ASSERT then returns from this helper only, not from
  // the test, so a test that goes on after a failed Select runs with the old selection.
  void Select(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
  }
  // Changing the index is followed by a direct call to the change handler, so the type, the
  // visible group and the scan button follow the choice as in the other tests.
  void SelectType(const QString& text) {
    Select(dialog_.CBTypeCommPC, text);
    dialog_.CBTypeCommPCChange();
  }

  // dir_ is declared before ini_ so that it is built first, because ini_'s initialiser asks it for
  // the file path.
  test::TempDir dir_;
  IniFile ini_;
  TFormCommPC dialog_;
};

// An empty file leaves the dialog with no link type: "Inconnu", type 0, no settings object, every
// group hidden and scanning disabled.
TEST_F(PcLinkDialog, AFreshFileGivesNoLinkType) {
  dialog_.LoadSettings(ini_);
  EXPECT_EQ(dialog_.CBTypeCommPC->currentText(), "Inconnu");
  EXPECT_EQ(dialog_.GetCommType(), 0);
  EXPECT_EQ(dialog_.GetCurrentConfig(), nullptr);
  EXPECT_TRUE(dialog_.GBOptique->isHidden());
  EXPECT_TRUE(dialog_.GBRS485->isHidden());
  EXPECT_TRUE(dialog_.GBEthernet->isHidden());
  EXPECT_FALSE(dialog_.BitBtnScan->isEnabled());
  EXPECT_FALSE(dialog_.IsPortDefined());
}

// The list position is not the type code: Ethernet is item 1 but type 3, RS485 is item 2 and type
// 2, and Optique is item 3 but type 1.
TEST_F(PcLinkDialog, TheListItemsGiveTheirTypeAndSettings) {
  const QStringList items = {"Inconnu", "Ethernet", "RS485", "Optique"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(dialog_.CBTypeCommPC->itemText(i), items[i]);
  struct Case {
    QString text;
    int type;
    TConfigCommBase* settings;
    QGroupBox* group;
  };
  const Case cases[] = {
      {"Ethernet", 3, dialog_.GetConfigEthernet(), dialog_.GBEthernet},
      {"RS485", 2, dialog_.GetConfigRS485(), dialog_.GBRS485},
      {"Optique", 1, dialog_.GetConfigIR(), dialog_.GBOptique},
  };
  for (const Case& c : cases) {
    SelectType(c.text);
    EXPECT_EQ(dialog_.GetCommType(), c.type);
    EXPECT_EQ(dialog_.GetCurrentConfig(), c.settings);
    for (QGroupBox* g : {dialog_.GBOptique, dialog_.GBRS485, dialog_.GBEthernet})
      EXPECT_EQ(!g->isHidden(), g == c.group) << c.text.toStdString();
    EXPECT_TRUE(dialog_.BitBtnScan->isEnabled());
  }
}

// Only the selected kind's settings count. Optique with ttyS0 is defined, RS485 with no port is
// not, and Ethernet counts once it has an IP address.
TEST_F(PcLinkDialog, PortDefinedFollowsTheSelectedKind) {
  SelectType("Optique");
  EXPECT_FALSE(dialog_.IsPortDefined());
  dialog_.GetConfigIR()->SetPortName("ttyS0");
  EXPECT_TRUE(dialog_.IsPortDefined());
  SelectType("RS485");
  EXPECT_FALSE(dialog_.IsPortDefined());
  SelectType("Ethernet");
  dialog_.GetConfigEthernet()->SetIpAdr("127.0.0.1");
  EXPECT_TRUE(dialog_.IsPortDefined());
}

// load(nullptr) refills the controls before each case. Parity Sans/Impaire/Paire is stored as
// 0/1/2, and stop bits "1"/"2" are stored as 0/2.
TEST_F(PcLinkDialog, ParityAndStopBitsMapToTheSettingsBytes) {
  SelectType("RS485");
  struct Case {
    QString parity, stop;
    uint8_t parityCode, stopBits;
  };
  const Case cases[] = {{"Sans", "1", 0, 0}, {"Impaire", "2", 1, 2}, {"Paire", "1", 2, 0}};
  for (const Case& c : cases) {
    dialog_.load(nullptr);
    Select(dialog_.CbRS485Parity, c.parity);
    Select(dialog_.CbRS485StopBits, c.stop);
    dialog_.store(true);
    EXPECT_EQ(dialog_.GetConfigRS485()->Parity, c.parityCode) << c.parity.toStdString();
    EXPECT_EQ(dialog_.GetConfigRS485()->StopBits, c.stopBits) << c.stop.toStdString();
  }
}

// RS485 is the selected kind, yet confirming also stores the optical and Ethernet fields, so every
// kind's settings are written back on confirm.
TEST_F(PcLinkDialog, ValuesGoBackToTheirSettings) {
  SelectType("RS485");
  dialog_.load(nullptr);
  Select(dialog_.CbRS485CommPort, "ttyUSB1");
  Select(dialog_.CbRS485BaudRate, "19200");
  dialog_.CseRS485AdrEsc->SetValue(17);
  dialog_.CseRS485TimeOut->SetValue(750);
  Select(dialog_.CbIrCommName, "ttyS0");
  dialog_.CseIRTimeout->SetValue(420);
  dialog_.EdAdrIp->setText("127.0.0.5");
  dialog_.csePort->SetValue(1502);
  dialog_.CseIpTimeout->SetValue(900);
  dialog_.store(true);
  const TConfigCommRS485& rs = *dialog_.GetConfigRS485();
  EXPECT_EQ(rs.PortName, "ttyUSB1");
  EXPECT_EQ(rs.BaudRate, 19200);
  EXPECT_EQ(rs.AdrEsc, 17);
  EXPECT_EQ(rs.Timeout, 750);
  EXPECT_EQ(dialog_.GetConfigIR()->PortName, "ttyS0");
  EXPECT_EQ(dialog_.GetConfigIR()->Timeout, 420);
  EXPECT_EQ(dialog_.GetConfigEthernet()->IpAdr, "127.0.0.5");
  EXPECT_EQ(dialog_.GetConfigEthernet()->Port, 1502);
  EXPECT_EQ(dialog_.GetConfigEthernet()->Timeout, 900);
}

// The spinner shows the value as read, but the stored values are rounded down to a multiple of 50:
// 75 gives 50, 499 gives 450, and 150 and 0 stay as they are.
TEST_F(PcLinkDialog, TurnaroundIsStoredRoundedDownToItsStep) {
  for (const auto& [read, stored] : {std::pair{75, 50}, {150, 150}, {499, 450}, {0, 0}}) {
    ini_.WriteInteger("RS485Settings", "TimeReverse", read);
    dialog_.LoadSettings(ini_);
    dialog_.load(nullptr);
    EXPECT_EQ(dialog_.CseRS485TpsRetournement->GetValue(), read);
    dialog_.store(true);
    EXPECT_EQ(dialog_.GetConfigRS485()->TimeReverse, stored) << read;
  }
  // The turnaround field cannot be typed into.
  EXPECT_FALSE(dialog_.CseRS485TpsRetournement->EditorEnabled());
}

// ttyACM7 is not in the lister's list, so the combo box shows no item, and confirming stores an
// empty port name.
TEST_F(PcLinkDialog, APortNoLongerListedShowsNoSelectionAndIsClearedOnConfirm) {
  dialog_.GetConfigRS485()->SetPortName("ttyACM7");
  dialog_.load(nullptr);
  EXPECT_EQ(dialog_.CbRS485CommPort->currentIndex(), -1);
  dialog_.store(true);
  EXPECT_EQ(dialog_.GetConfigRS485()->PortName, "");
}

// openpty fills name with the new pseudo terminal's path. It is not in the lister's list, so it is
// added as a fourth entry. The optical port ttyUSB1 is already listed, so its box keeps three
// entries.
TEST_F(PcLinkDialog, AStoredPseudoTerminalStaysInTheListAndIsKeptOnConfirm) {
  char name[128] = {};
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
  dialog_.GetConfigRS485()->SetPortName(name);
  dialog_.GetConfigIR()->SetPortName("ttyUSB1");
  dialog_.load(nullptr);
  EXPECT_EQ(dialog_.CbRS485CommPort->currentText(), name);
  EXPECT_EQ(dialog_.CbRS485CommPort->count(), 4);
  EXPECT_EQ(dialog_.CbIrCommName->count(), 3) << "a listed port is not added twice";
  dialog_.store(true);
  EXPECT_EQ(dialog_.GetConfigRS485()->PortName, name);
  EXPECT_EQ(dialog_.GetConfigIR()->PortName, "ttyUSB1");
  close(master);
  close(slave);
}

// The RS485 port comes from its section in the file, and the optical turnaround keeps the 120
// written before loading.
TEST_F(PcLinkDialog, SettingsLiveInTheIniFile) {
  ini_.WriteInteger("Settings", "TypeCom", 2);
  ini_.WriteString("RS485Settings", "PortName", "ttyUSB0");
  ini_.WriteInteger("OpticSettings", "TimeReverse", 120);
  dialog_.LoadSettings(ini_);
  EXPECT_EQ(dialog_.GetCommType(), 2);
  EXPECT_EQ(dialog_.GetConfigRS485()->PortName, "ttyUSB0");
  // The optical time-out is edited; its turnaround keeps the value of its key.
  SelectType("Optique");
  dialog_.load(nullptr);
  dialog_.CseIRTimeout->SetValue(333);
  dialog_.store(true);
  EXPECT_EQ(dialog_.GetConfigIR()->Timeout, 333);
  EXPECT_EQ(dialog_.GetConfigIR()->TimeReverse, 120);
  // Confirming wrote the choice to the dialog's own INI object, on the same file.
  IniFile reread(ini_.FileName());
  // A second reader of the same path sees the confirmed choice. Optique is stored as its list
  // index 3, not as its type 1.
  EXPECT_EQ(reread.ReadInteger("Settings", "TypeCom", -1), 3);
  EXPECT_EQ(reread.ReadInteger("OpticSettings", "Timeout", -1), 333);
}

// An index past the list, a negative one and text are all ignored, so the type stays at the
// fixture's 0.
TEST_F(PcLinkDialog, ADamagedTypeIndexKeepsTheCurrentType) {
  for (const char* bad : {"7", "-1", "abc"}) {
    ini_.WriteString("Settings", "TypeCom", bad);
    dialog_.LoadSettings(ini_);
    EXPECT_EQ(dialog_.GetCommType(), 0) << bad;
  }
}

// Ethernet's type is 3, but the file gets its list index, 1.
TEST_F(PcLinkDialog, SaveSettingsWritesTheListIndex) {
  SelectType("Ethernet");
  dialog_.SaveSettings(ini_);
  EXPECT_EQ(ini_.ReadInteger("Settings", "TypeCom", -1), 1);
}

// store(false) returns to the state captured by the last load(nullptr). Here that is type 2, port
// ttyUSB0, address 5 and 115200 baud, including changes made after the earlier confirm. The
// address 9, the port ttyUSB1 and the Ethernet choice made after that load are undone, and the
// RS485 group shows again.
TEST_F(PcLinkDialog, CancelRestoresExactlyWhatTheDialogOpenedWith) {
  dialog_.LoadSettings(ini_);
  SelectType("RS485");
  dialog_.load(nullptr);
  Select(dialog_.CbRS485CommPort, "ttyUSB0");
  dialog_.store(true);
  // A later change that is not in the INI file yet (as a device write makes), then a cancelled opening.
  dialog_.GetConfigRS485()->SetAdrEsc(5);
  dialog_.GetConfigRS485()->SetBaudRate(115200);
  dialog_.load(nullptr);
  // Meanwhile a search puts another device into the settings, and the user changes the type.
  dialog_.GetConfigRS485()->SetAdrEsc(9);
  dialog_.GetConfigRS485()->SetPortName("ttyUSB1");
  SelectType("Ethernet");
  dialog_.store(false);
  EXPECT_EQ(dialog_.GetCommType(), 2);
  EXPECT_EQ(dialog_.GetConfigRS485()->PortName, "ttyUSB0");
  EXPECT_EQ(dialog_.GetConfigRS485()->AdrEsc, 5);
  EXPECT_EQ(dialog_.GetConfigRS485()->BaudRate, 115200);
  EXPECT_EQ(dialog_.CbRS485CommPort->currentText(), "ttyUSB0");
  EXPECT_FALSE(dialog_.GBRS485->isHidden());
}

}  // namespace
}  // namespace ovr

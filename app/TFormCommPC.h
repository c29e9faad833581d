#pragma once
// The PC link dialog "Configuration [PC]": how the PC reaches the transducer (optical head, RS485 adapter or
// Ethernet) and the settings of each kind of link. It owns the three settings objects for the whole run.
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "comm/TConfigCommBase.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ovr {

class IniFile;
class ImageList;
class TCSpinEditP;

class TFormCommPC : public QDialog {
  Q_OBJECT

 public:
  explicit TFormCommPC(QWidget* parent = nullptr);
  ~TFormCommPC() override;

  // The modal dialog; true after "Valider".
  bool Execute(const ImageList* images);
  // Its steps: fill the controls from the settings; run the dialog; take the controls back on confirmation
  // (and save them to the program's INI file), or restore the settings the dialog opened with.
  void load(const ImageList* images);
  void store(bool confirmed);

  void LoadSettings(IniFile& ini);
  void SaveSettings(IniFile& ini);

  // 0 none, 1 optical, 2 RS485, 3 Ethernet.
  int GetCommType() const;
  TConfigCommBase* GetCurrentConfig();
  TConfigCommIR* GetConfigIR() { return &ConfigIR; }
  TConfigCommRS485* GetConfigRS485() { return &ConfigRS485; }
  TConfigCommEthernet* GetConfigEthernet() { return &ConfigEthernet; }
  bool IsPortDefined() const;

  void UpdateControls();
  // Where the port lists come from (the serial ports of this machine unless replaced).
  std::function<bool(std::vector<AnsiString>&)> PortLister;
  void CBTypeCommPCChange();
  void BitBtnScanClick();

  QLabel* LTypeCommPC;
  QComboBox* CBTypeCommPC;
  QGroupBox* GBOptique;
  QComboBox* CbIrCommName;
  TCSpinEditP* CseIRTimeout;
  QGroupBox* GBRS485;
  QComboBox* CbRS485CommPort;
  QComboBox* CbRS485BaudRate;
  QComboBox* CbRS485Parity;
  QComboBox* CbRS485StopBits;
  TCSpinEditP* CseRS485TpsRetournement;
  TCSpinEditP* CseRS485TimeOut;
  TCSpinEditP* CseRS485AdrEsc;
  QGroupBox* GBEthernet;
  QLineEdit* EdAdrIp;
  TCSpinEditP* csePort;
  TCSpinEditP* CseIpTimeout;
  QPushButton* BitBtnValider;
  QPushButton* BitBtnScan;
  QPushButton* BitBtnAnnuler;

 private:
  void FillTypeList();

  TConfigCommIR ConfigIR;
  TConfigCommRS485 ConfigRS485;
  TConfigCommEthernet ConfigEthernet;
  const ImageList* images_ = nullptr;
  std::unique_ptr<IniFile> ownIni_;

  // What the dialog opened with, restored on cancel.
  struct Snapshot {
    int typeIndex = 0;
    TConfigCommIR ir;
    TConfigCommRS485 rs485;
    TConfigCommEthernet ethernet;
  };
  Snapshot opened_;
};

}  // namespace ovr

#pragma once
// The device search dialog "Rechercher": finds the transducers the PC can reach over the optical head, an RS485
// bus or Ethernet, and lets the user adopt the link settings of one of them. The search itself (comm/) runs
// inside the "Rechercher" button's handler and lets pending messages run between probes, so that "Arrêter",
// the window's buttons and the UDP answers get through.
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "comm/DeviceSearch.h"
#include "comm/UdpDiscovery.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QWidget;

namespace ovr {

class IniFile;
class ImageList;
class TCSpinEditP;
class TDeviceStatusBar;

class TFrmScan : public QDialog, private SearchView {
  Q_OBJECT

 public:
  explicit TFrmScan(QWidget* parent = nullptr);
  ~TFrmScan() override;

  // The modal dialog on a link of the given type (1 optical, 2 RS485, 3 Ethernet) whose settings object is the
  // PC link dialog's object of that type. 1 after "Valider" with a row selected (its settings are then in that
  // object), else 2.
  int Execute(int scanType, TCommBase* link, const ImageList* images);
  // Its steps: lay the dialog out for the type (false: nothing to search with); run it; adopt the selected
  // row on 1 and empty the list. `store` gives Execute's result.
  bool load(int scanType, TCommBase* link, const ImageList* images);
  int store(int modalResult);

  void LoadSettings(const IniFile& ini);
  void SaveSettings(IniFile& ini) const;

  void FormCreate();
  void BitBtnScanClick();
  void BitBtnStopClick() { StopRequested = true; }
  void BitBtnValiderClick();
  void BitBtnAnnulerClick();
  void ListNewAppSelectItem();
  void cbCommPortChange();
  void IdUDPServer1UDPRead(const AnsiString& sender);
  // One row per device found; the row owns its settings copy.
  void AddFound(const TBaseRegisterMap& ident, std::unique_ptr<TConfigCommBase> settings,
                const AnsiString& probeText) override;
  void ClearFound();
  void SetStatus(int kind, TResultCode code) override;
  void StepAnimation(int step) override;
  // The settings copy of a row (null outside the list).
  const TConfigCommBase* FoundSettings(int row) const;

  int ScanType = 0;
  TCommBase* ScanLink = nullptr;
  const ImageList* ScanImages = nullptr;
  bool StopRequested = false;
  int UDPDelay = 1000;
  int MaxRetry = 1;
  // Where the Ethernet search asks and which port its identification uses (production values by default).
  DiscoveryAddress Network;
  int ProbePort = 502;
  // Where the port list comes from (the serial ports of this machine unless replaced).
  std::function<bool(std::vector<AnsiString>&)> PortLister;

  QPushButton* BitBtnScan;
  QPushButton* BitBtnStop;
  QLabel* LIrTimeout;
  TCSpinEditP* CseIRTimeout;
  QPushButton* BitBtnValider;
  QPushButton* BitBtnAnnuler;
  QWidget* PScanParamRS;
  QLabel* LIrCommName;
  QComboBox* cbCommPort;
  QGroupBox* GBAdresses;
  QLabel* STde;
  TCSpinEditP* CSEFirstAdress;
  QLabel* STa;
  TCSpinEditP* CSELastAdress;
  QGroupBox* GBBaudRate;
  QListWidget* CLBBaudRate;
  QGroupBox* GBParity;
  QListWidget* CLBParity;
  QGroupBox* GBStopBits;
  QListWidget* CLBStopBit;
  QTableWidget* ListNewApp;
  TDeviceStatusBar* StatusBar;

 public slots:
  // Closing the window in any way (buttons, Escape, the title bar) also stops a sweep in progress.
  void done(int result) override;

 private:
  void ShowProbe(const AnsiString& text) override;
  void ProcessMessages() override;
  bool IsStopRequested() override { return StopRequested; }
  int LastAddress() override;
  void LayOut();
  // The machine's serial ports, and the port to select when it is a terminal the list misses.
  void FillPortList(const AnsiString& selected);
  AnsiString SelectedPort() const;
  SearchRequest Request() const;

  std::vector<std::unique_ptr<TConfigCommBase>> found_;
  TDeviceSearch search_;
};

}  // namespace ovr

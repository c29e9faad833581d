#pragma once
// The gauge window "Galvanomètre": up to eight gauges fed once a second from the transducer's measurement block,
// each poll optionally appended to a measurement log file. The gauges' settings live in the program INI file
// and are chosen in the gauge set-up dialog.
#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "comm/TCommBase.h"
#include "model/CatalogueIds.h"
#include "model/ItemList.h"
#include "platform/DateTime.h"
#include "views/MeasureLog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;

namespace ovr {

struct RecordingControls;
class IniFile;
class ImageList;
class TDeviceStatusBar;
class TFrmGalvaSetup;
class TGalva;
class TOvrel2;

class TFrmGalva : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kGauges = 8;

  explicit TFrmGalva(QWidget* parent = nullptr);
  ~TFrmGalva() override;

  // One modal opening on the link and device object; returns when the window closes.
  void Execute(TCommBase* link, TOvrel2* device, const ImageList* images);
  // Its steps: prepare the opening; after the modal loop stop the poll and close the link.
  void load(TCommBase* link, TOvrel2* device, const ImageList* images);
  void finish();

  // The eight gauges' sections of the program INI file.
  void LoadGauges(const IniFile& ini);
  void SaveGauges(IniFile& ini) const;

  // ---- handlers ----------------------------------------------------------------------------------------------
  void FormActivate();
  void FormShow();
  void TimerInstTimer();
  void BitBtnRunClick();
  void BitBtnRecordClick();
  void BitBtnPauseClick();
  void BitBtnCloseClick();
  void BitBtnConfigurationClick();
  void cbModeEnregChange();
  void BtnFileNameClick();

  void SetStatus(int kind, int code);
  void StepAnimation(int step);

  // ---- state ---------------------------------------------------------------------------------------------------
  std::array<TGalva*, kGauges> Gauges{};
  TFrmGalvaSetup* Setup = nullptr;  // the set-up dialog (not owned)
  TCommBase* Link = nullptr;
  TOvrel2* Device = nullptr;
  const ImageList* StatusImages = nullptr;
  bool FirstActivate = false;
  int AnimStep = 0;
  bool HeaderNeeded = false;
  LogHeaderCheck HeaderCheck;  // when the log's last header block is looked at
  // The error of the last log row that could not be written; shown until a row is written again.
  QString LogError;
  ModelId DeviceModel = 0;
  DiagramId DeviceDiagram = 0;
  int32_t FreqLimitCode = 0;
  AnsiString DeviceNumber;
  std::string LogFolder;
  std::string LogFileName;
  VectorItemList QuantityList;
  // The result of the previous poll, for the whole program run.
  static inline TResultCode LastTickResult = 0;
  // The date and time of each log row (the system clock unless replaced).
  std::function<TDateTime()> Clock;

  // ---- controls ------------------------------------------------------------------------------------------------
  QWidget* PTopInst = nullptr;
  TDeviceStatusBar* StatusBar = nullptr;
  QPushButton* BitBtnRun = nullptr;
  QPushButton* BitBtnRecord = nullptr;
  QPushButton* BitBtnPause = nullptr;
  QComboBox* cbModeEnreg = nullptr;
  QPushButton* BtnFileName = nullptr;
  QLineEdit* EdFileName = nullptr;
  QPushButton* BitBtnConfiguration = nullptr;
  QPushButton* BitBtnClose = nullptr;
  QTimer* TimerInst = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void reject() override;

 private:
  TResultCode ReadDevice();
  void StartPolling(QPushButton* clicked);
  RecordingControls Recording() const;
  // Each gauge visible exactly when its quantity is measurable on the device's diagram; the number shown.
  int ShowMeasurableGauges();
  void HideGauges();
  void ShowFileName();
  // Polling starts, or starts again on another gauge set: the timer on and one tick at once; the next row's log
  // gets the header check.
  void StartTicking();
  // The logged quantities (the visible gauges, in order) and the header block of this recording's log.
  std::vector<LoggedQuantity> LoggedQuantities() const;
  AnsiString LogHeader(const std::vector<LoggedQuantity>& logged) const;
  void WriteLogRow();

  bool ticking_ = false;
};

}  // namespace ovr

#pragma once
// The instantaneous values window "Mesures instantanées": polls the transducer once a second and shows every
// quantity its wiring diagram measures in a three-column table (name, value, unit or quadrant), and can append
// each poll to a measurement log file.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "comm/TCommBase.h"
#include "model/CatalogueIds.h"
#include "platform/DateTime.h"
#include "views/MeasureLog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace ovr {

struct RecordingControls;
class ImageList;
class TOvrel2;
class TDeviceStatusBar;
class TStringGridList;

class TFrmInst : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmInst(QWidget* parent = nullptr);
  ~TFrmInst() override;

  // One modal opening on the link and device object; returns when the window closes.
  void Execute(TCommBase* link, TOvrel2* device, const ImageList* images);
  // Its steps: prepare the opening (settings, controls, table); after the modal loop stop the poll and close
  // the link.
  void load(TCommBase* link, TOvrel2* device, const ImageList* images);
  void finish();

  // ---- handlers --------------------------------------------------------------------------------------------
  void FormActivate();
  void TimerInstTimer();
  void BitBtnRunClick();
  void BitBtnRecordClick();
  void BitBtnPauseClick();
  void BitBtnCloseClick();
  void cbModeEnregChange();
  void BtnFileNameClick();
  void FormResize();
  void PTopInstResize();

  void SetStatus(int kind, int code);
  void StepAnimation(int step);

  // ---- state of the opening -----------------------------------------------------------------------------------
  TCommBase* Link = nullptr;
  TOvrel2* Device = nullptr;
  const ImageList* StatusImages = nullptr;
  bool FirstActivate = false;
  int AnimStep = 0;
  int DecimalColumnWidth = 0;
  std::string LogFolder;    // the folder "Log" of the program (file-system text)
  std::string LogFileName;  // the log file's name inside it
  std::vector<LoggedQuantity> QuantityList;  // the quantities of the table, in table order
  bool HeaderNeeded = false;
  LogHeaderCheck HeaderCheck;  // when the log's last header block is looked at
  ModelId DeviceModel = 0;
  DiagramId DeviceDiagram = 0;
  AnsiString DeviceNumber;
  LogSettings Settings;
  // The error of the last log row that could not be written; empty once a row is written again.
  QString LogError;

  // The date and time of each log row (the clock of the system unless replaced).
  std::function<TDateTime()> Clock;

  // ---- controls ------------------------------------------------------------------------------------------------
  QWidget* PTopInst = nullptr;
  QComboBox* cbTypeAffiche = nullptr;
  TDeviceStatusBar* StatusBar = nullptr;
  QPushButton* BitBtnClose = nullptr;
  QPushButton* BitBtnRun = nullptr;
  QPushButton* BitBtnRecord = nullptr;
  QPushButton* BitBtnPause = nullptr;
  QComboBox* cbModeEnreg = nullptr;
  QPushButton* BtnFileName = nullptr;
  QLineEdit* EdFileName = nullptr;
  TStringGridList* StringGridList1 = nullptr;
  QTimer* TimerInst = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  TResultCode ReadDevice();
  void StartPolling(QPushButton* clicked);
  RecordingControls Recording() const;
  void ShowFileName();
  // The header block of this recording's log, with the mode's separator.
  AnsiString LogHeader() const;
  void WriteLogRow();
  void DrawValueCell(QPainter& canvas, int col, int row, const QRect& rect);

  bool ticking_ = false;
};

}  // namespace ovr

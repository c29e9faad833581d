#pragma once
// The input diagnostics window "Entrée produit": once a second it reads which voltage and current inputs carry
// a signal, whether the phase order is right and which way power flows on each phase, and shows for the wiring
// diagram configured in the device an OK or bad mark per expected input, for the phase order and for the wiring
// as a whole, beside the picture of the diagram. The link stays open for the whole opening.
#include <QDialog>
#include <array>

#include "model/CatalogueIds.h"
#include "views/InputDiagnosis.h"

class QGroupBox;
class QLabel;
class QPainter;
class QPushButton;
class QTimer;
class QWidget;

namespace ovr {

class ImageList;
class TCommBase;
class TDeviceStatusBar;
class TOvrel2;

class TFrmDiagIn : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmDiagIn(QWidget* parent = nullptr);

  // One modal opening on the link and device of the main window, with its status image list.
  void Execute(TCommBase* link, TOvrel2* device, const ImageList* images);
  // Its steps: keep the pointers, empty the texts and open the link; the modal loop; close the link.
  void load(TCommBase* link, TOvrel2* device, const ImageList* images);
  void finish();

  void FormActivate();
  void FormClose();
  void Timer1Timer();
  void BitBtnExitClick();
  void StatusBar1DrawPanel(QPainter& painter, int panel, const QRect& rect);
  void SetStatus(int kind, int code = 0);
  void StepAnimation(int n);

  TCommBase* Link = nullptr;
  TOvrel2* Device = nullptr;
  const ImageList* StatusImages = nullptr;
  bool FirstActivate = false;
  DiagramId DeviceDiagram = 0;
  int AnimStep = 0;
  DiagInFlags Flags;

  QWidget* pCmdDiagOut = nullptr;
  QWidget* PStatusBarDiagOut = nullptr;
  QWidget* pExitDiagOut = nullptr;
  TDeviceStatusBar* StatusBar1 = nullptr;
  QPushButton* BitBtnExit = nullptr;
  QGroupBox* GBVI = nullptr;
  std::array<QLabel*, 3> LV{}, IVOk{}, IVBad{};
  std::array<QLabel*, 3> LI{}, IIOk{}, IIBad{};
  QLabel* LCablage = nullptr;
  QLabel* ICablageOk = nullptr;
  QLabel* ICablageBad = nullptr;
  QLabel* LODP = nullptr;
  QGroupBox* GBODP = nullptr;
  QLabel* IODPFixe = nullptr;
  QLabel* IOdpOk = nullptr;
  QLabel* IOdpBad = nullptr;
  QGroupBox* GBGR = nullptr;
  std::array<QLabel*, 3> LPhase{}, STPhase{};
  std::array<QGroupBox*, 3> GBPhase{};
  std::array<QLabel*, 3> IPhase{};
  QLabel* ImgSchema = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override { BitBtnExitClick(); }  // Escape closes like the exit button

 private:
  void ShowSchema(DiagramId diagram);
  // The link is open within an opening (between load and finish) and a device is there to read.
  bool LinkOpen() const;
  void QueueActivate();
  bool running_ = false;
  bool activateQueued_ = false;  // one activation waits to run
  bool busy_ = false;  // a device exchange runs; a tick or an activation meanwhile is dropped
};

}  // namespace ovr

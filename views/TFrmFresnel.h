#pragma once
// The phasor (Fresnel) diagram window: once a second it reads the transducer's voltages, currents, phase
// angles and cos phi, and draws the vectors of the chosen diagram type with their values, the angles between
// them and the power factors. The type list follows the device's wiring diagram; the type chosen and the
// vector colours are kept in the program's INI file (section "Fresnel").
#include <QDialog>
#include <array>
#include <cstdint>

#include "controls/TColor.h"
#include "model/CatalogueIds.h"
#include "views/PhasorDiagram.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPainter;
class QPushButton;
class QTimer;

namespace ovr {

class ImageList;
class IniFile;
class TCommBase;
class TDeviceStatusBar;
class TOvrel2;
class TPaintBox;

class TFrmFresnel : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmFresnel(QWidget* parent = nullptr);

  // One modal opening on the link and device of the main window, with its status image list.
  void Execute(TCommBase* link, TOvrel2* device, const ImageList* images);
  // Its steps: keep the pointers, load the axis texts and open the link; the modal loop; close the link.
  void load(TCommBase* link, TOvrel2* device, const ImageList* images);
  void finish();

  void LoadSettings(IniFile& ini);
  void SaveSettings(IniFile& ini);

  void FormActivate();
  void Timer1Timer();
  void CBTypeChange();
  void BitBtnExitClick();
  void StatusBar1DrawPanel(QPainter& painter, int panel, const QRect& rect);
  void PBFresnelPaint(QPainter& painter);
  void LVP1DblClick() { ChooseLabelColor(LVP[0], LValVP[0]); }
  void LVP2DblClick() { ChooseLabelColor(LVP[1], LValVP[1]); }
  void LVP3DblClick() { ChooseLabelColor(LVP[2], LValVP[2]); }
  void LVS1DblClick() { ChooseLabelColor(LVS[0], LValVS[0]); }
  void LVS2DblClick() { ChooseLabelColor(LVS[1], LValVS[1]); }
  void LVS3DblClick() { ChooseLabelColor(LVS[2], LValVS[2]); }

  PhasorTypeId FillTypeList(DiagramId diagram);
  void ChooseLabelColor(QLabel* name, QLabel* value);
  void SetStatus(int kind, int code = 0);
  void StepAnimation(int n);
  // The type selected in CBType; 0 when none.
  PhasorTypeId SelectedType() const;

  struct CosPhiValue {
    double value = 0;
    int32_t quadrant = 0;  // 1 capacitive, any other value inductive
  };

  TCommBase* Link = nullptr;
  TOvrel2* Device = nullptr;
  const ImageList* StatusImages = nullptr;
  bool FirstActivate = false;
  int32_t AnimStep = 0;
  int32_t IdStrSchema = 0;
  std::array<double, 3> ValV{}, ValU{}, ValI{};
  std::array<double, 3> AngV{}, AngU{}, AngI{};
  std::array<CosPhiValue, 4> CosPhi{};
  std::array<QString, 4> AxisText{};

  QWidget* pCmdDiagOut = nullptr;
  QWidget* PStatusBarDiagOut = nullptr;
  QWidget* pExitDiagOut = nullptr;
  TDeviceStatusBar* StatusBar1 = nullptr;
  QPushButton* BitBtnExit = nullptr;
  QWidget* PFresnel = nullptr;
  QGroupBox* GBVarPrim = nullptr;
  QGroupBox* GBPHIPrim = nullptr;
  QGroupBox* CBVarSec = nullptr;
  QGroupBox* GBPhiSec = nullptr;
  QGroupBox* GBCos = nullptr;
  std::array<QLabel*, 3> LVP{}, LValVP{}, LPhiP{}, LValPhiP{};
  std::array<QLabel*, 3> LVS{}, LValVS{}, LPhiS{}, LValPhiS{};
  std::array<QLabel*, 4> LCos{}, LValCos{};  // phases 1, 2, 3 and total (LCosP1 .. LCosPT)
  QComboBox* CBType = nullptr;
  QLabel* LType = nullptr;
  TPaintBox* PBFresnel = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override { BitBtnExitClick(); }  // Escape closes like the exit button

 private:
  bool LinkOpen() const;
  void SelectType(PhasorTypeId type);
  void WriteLabels(const PhasorLabelView& view);
  void DrawVectors(QPainter& painter, PhasorTypeId type);
  void QueueActivate();
  bool running_ = false;
  bool activateQueued_ = false;  // one activation waits to run
  bool busy_ = false;  // a device exchange runs; a tick or an activation meanwhile is dropped
};

// The font colour of a label as the program keeps it, and its change.
TColor LabelFontColor(const QLabel* label);
void SetLabelFontColor(QLabel* label, TColor color);

}  // namespace ovr

#pragma once
// The phasor (Fresnel) diagram window: once a second it reads the transducer's voltages, currents, phase
// angles and cos phi, and draws the vectors of the chosen diagram type with their values, the angles between
// them and the power factors. The type list follows the device's wiring diagram; the type chosen and the
// vector colours are kept in the program's INI file (section "Fresnel").
#include <array>
#include <cstdint>

#include "controls/TColor.h"
#include "model/CatalogueIds.h"
#include "views/PhasorDiagram.h"
#include "views/TDeviceViewForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPainter;

namespace ovr {

class IniFile;
class TPaintBox;

class TFrmFresnel : public TDeviceViewForm {
  Q_OBJECT

 public:
  explicit TFrmFresnel(QWidget* parent = nullptr);

  // The start of an opening: the axis captions loaded, then the link opened.
  void load(TCommBase* link, TOvrel2* device, const ImageList* images) override;

  void LoadSettings(IniFile& ini);
  void SaveSettings(IniFile& ini);

  void FormActivate() override;
  void Timer1Timer() override;
  void CBTypeChange();
  void PBFresnelPaint(QPainter& painter);
  void LVP1DblClick() { ChooseLabelColor(LVP[0], LValVP[0]); }
  void LVP2DblClick() { ChooseLabelColor(LVP[1], LValVP[1]); }
  void LVP3DblClick() { ChooseLabelColor(LVP[2], LValVP[2]); }
  void LVS1DblClick() { ChooseLabelColor(LVS[0], LValVS[0]); }
  void LVS2DblClick() { ChooseLabelColor(LVS[1], LValVS[1]); }
  void LVS3DblClick() { ChooseLabelColor(LVS[2], LValVS[2]); }

  PhasorTypeId FillTypeList(DiagramId diagram);
  void ChooseLabelColor(QLabel* name, QLabel* value);
  // The type selected in CBType; 0 when none.
  PhasorTypeId SelectedType() const;

  struct CosPhiValue {
    double value = 0;
    int32_t quadrant = 0;  // 1 capacitive, any other value inductive
  };

  int32_t IdStrSchema = 0;
  std::array<double, 3> ValV{}, ValU{}, ValI{};
  std::array<double, 3> AngV{}, AngU{}, AngI{};
  std::array<CosPhiValue, 4> CosPhi{};
  std::array<QString, 4> AxisText{};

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

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SelectType(PhasorTypeId type);
  void WriteLabels(const PhasorLabelView& view);
  void DrawVectors(QPainter& painter, PhasorTypeId type);
};

// The font colour of a label as the program keeps it, and its change.
TColor LabelFontColor(const QLabel* label);
void SetLabelFontColor(QLabel* label, TColor color);

}  // namespace ovr

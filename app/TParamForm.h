#pragma once
// The metrology editor "Métrologie": network type, wiring diagram, VT and CT ratios, network frequency and the
// square-root-of-three flag. It offers what the model, the firmware and the diagram allow, hides the ratios the
// diagram does not use, and refuses a VT x CT product above the device's limit.
#include <QDialog>

#include <cstdint>

#include "model/CatalogueIds.h"
#include "platform/AnsiString.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace ovr {

class TCSpinEditP;
class TImage;
class TStrParam;

class TParamForm : public QDialog {
  Q_OBJECT

 public:
  explicit TParamForm(QWidget* parent = nullptr);

  // The modal editor; true after "Valider" (every field written back).
  bool Execute(TStrParam* param, ModelId model, const AnsiString& firmware, uint8_t limitation);
  void load(TStrParam* param, ModelId model, const AnsiString& firmware, uint8_t limitation);
  void store(bool confirmed);

  // Handlers of the user's changes.
  void CBTypeCablageChange();
  // The diagram handler; `warn` false (the dialog opening) clamps the VT secondary without a box.
  void CBSchBranchementClick(bool warn = true);
  // Checks the ratios and closes with OK when they pass.
  void BitBtnValiderClick();
  void BitBtnInfoSchClick();
  void ImgSchemaClick();
  void UpdateTPSecMax();

  QLabel* LTypeCablage;
  QComboBox* CBTypeCablage;
  QLabel* LSchBranchement;
  QComboBox* CBSchBranchement;
  QLabel* LTPPrimaire;
  TCSpinEditP* CSETPPrim;
  QLabel* LTPSecondaire;
  TCSpinEditP* CSETPSec;
  QCheckBox* CkBRc3;
  QLabel* LTCPrimaire;
  TCSpinEditP* CSETCPrim;
  QLabel* LTCSecondaire;
  TCSpinEditP* CSETCSec;
  QLabel* LFrqReseau;
  QComboBox* CBFrqReseau;
  QPushButton* BitBtnInfoSch;
  TImage* ImgSchema;
  QPushButton* BitBtnValider;
  QPushButton* BitBtnAnnuler;

 private:
  DiagramId SelectedDiagram() const;
  void UpdateValider();

  TStrParam* param_ = nullptr;
  ModelId model_ = kIdUnknown;
  AnsiString firmware_;
};

}  // namespace ovr

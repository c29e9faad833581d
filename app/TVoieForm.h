#pragma once
// The analog output editor "Voie n": the quantity an output follows, its transfer function, measuring range
// (with unit prefixes or power-factor quadrants), output range, overruns and, through the accuracy classes, its
// response time. The ranges are checked while the user edits; Valider is enabled only while they are consistent.
#include <QDialog>

#include <vector>

#include "model/CatalogueIds.h"
#include "model/EditorClasses.h"
#include "platform/AnsiString.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace ovr {

class TCSpinEditFloat;
class TImage;
class TStrVoieX;

class TVoieForm : public QDialog {
  Q_OBJECT

 public:
  explicit TVoieForm(QWidget* parent = nullptr);
  ~TVoieForm() override;

  // Enables the editors of a channel (not the quantity list, not the class controls), so that the caller can
  // give one of them the focus before Execute.
  void EnableEditors();
  // The modal editor on one channel; true when the user confirmed and the record was written.
  bool Execute(TStrVoieX* record, DiagramId diagram, FrequencyId frequency, OutputRangeId outputType, int channel,
               const AnsiString& firmware, int vtPrimary, int vtSecondary, int ctPrimary);
  // Its steps: fill the controls from the record and the facts; write the controls back when confirmed.
  void load(TStrVoieX* record, DiagramId diagram, FrequencyId frequency, OutputRangeId outputType, int channel,
            const AnsiString& firmware, int vtPrimary, int vtSecondary, int ctPrimary);
  void store(bool confirmed);

  // Handlers of the user's changes (Execute runs some of them itself; the sender is then the form).
  void CBGrandeurChange(QObject* sender);
  void FctTransfertChange();
  void CBEtendueMesureMinQuadChange();
  void CBEtendueMesureCassQuadChange();
  void CBEtendueMesureMaxQuadChange();
  // The check of the ranges, run by the three measuring-range spin edits and by the other handlers.
  void CSEFEtendueMesureMinChange();
  void CSEFMinOutChange();
  void CSEFCassOutChange();
  void CSEFMaxOutChange();
  void CBClasseChange();
  // Valider: every spin edit holds its value within its bounds, the ranges are checked again on those values,
  // and the dialog closes with OK only when they pass.
  void BitBtnValiderClick();

  // Whether a control shows the alert colour (red) rather than its normal one.
  static bool IsAlertColoured(const QWidget* widget);
  // The measuring range in base units as the last check computed it.
  double RangeMin() const { return min_; }
  double RangeKnee() const { return knee_; }
  double RangeMax() const { return max_; }
  bool MainInClass() const { return mainInClass_; }
  bool FirstSlopeInClass() const { return firstSlopeInClass_; }

  QLabel* LGrandeur;
  QComboBox* CBGrandeur;
  QLabel* LFctTransfert;
  QComboBox* CBFctTransfert;
  QLabel* LTpsReponse;
  QLabel* STTpsReponse;
  QGroupBox* GBEtendueMesure;
  QLabel* LEtendueMesureMin;
  QLabel* LEtendueMesureCass;
  QLabel* LEtendueMesureMax;
  TCSpinEditFloat* CSEFEtendueMesureMin;
  TCSpinEditFloat* CSEFEtendueMesureCass;
  TCSpinEditFloat* CSEFEtendueMesureMax;
  QComboBox* CBEtendueMesureMinQuad;
  QComboBox* CBEtendueMesureCassQuad;
  QComboBox* CBEtendueMesureMaxQuad;
  QGroupBox* GBEtendueSortie;
  QLabel* LMinOut;
  QLabel* LCassOut;
  QLabel* LMaxOut;
  TCSpinEditFloat* CSEFMinOut;
  TCSpinEditFloat* CSEFCassOut;
  TCSpinEditFloat* CSEFMaxOut;
  QGroupBox* GBDepassement;
  TCSpinEditFloat* cseDepassementMin;
  TCSpinEditFloat* cseDepassementMax;
  QGroupBox* GBClasse;
  QLabel* LPente1;
  QLabel* STClassePentemincas;
  QLabel* LPente2;
  QComboBox* CBClasse;
  QLabel* PLFctNominal;
  QFrame* pAlerteCassure;
  TImage* ImgAlerte;
  QTextEdit* MAlerteCas;
  QPushButton* BitBtnValider;
  QPushButton* BitBtnAnnuler;

 private:
  void BuildControls();
  void SetRangePrecision(TCSpinEditFloat* spin, QComboBox* units, QuantityId quantity);
  double QuadrantValue(const TCSpinEditFloat* spin, const QComboBox* units) const;
  double RangePoint(const TCSpinEditFloat* spin, const QComboBox* units) const;
  void ComputeClasses(double minimum, double maximum, double knee);
  void ShowNominalFormula();
  EditorClassFacts ClassFacts(double minimum, double maximum, double knee) const;
  void UnitListChange(TCSpinEditFloat* spin, QComboBox* units);
  void OutputChange();
  void RefillUnitLists(QObject* sender);
  void ShowAlerts(const std::vector<AnsiString>& lines);
  QuantityId SelectedQuantity() const;

  DiagramId diagram_ = kIdUnknown;
  TStrVoieX* record_ = nullptr;
  double referenceSpan_ = 16;
  double margin_ = 2;
  bool scalable_ = false;
  bool powerFactor_ = false;
  bool doubleSlope_ = false;
  FrequencyId frequency_ = kFrequency50Hz;
  AnsiString firmware_;
  int vtPrimary_ = 0;
  int vtSecondary_ = 0;
  int ctPrimary_ = 0;
  double min_ = 0;
  double max_ = 0;
  double knee_ = 0;
  bool mainInClass_ = true;
  bool firstSlopeInClass_ = true;
};

}  // namespace ovr

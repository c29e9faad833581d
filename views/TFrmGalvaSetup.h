#pragma once
// The gauge set-up dialog: for each of the eight gauges the quantity, the indicator, the unit coefficient, the
// scale ends and the indicator colour, with gauge set files (INI format) saved and opened. Nothing reaches the
// gauges until the user validates.
#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "controls/TColor.h"
#include "model/ItemList.h"
#include "model/Quantities.h"
#include "views/TGalva.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QPushButton;

namespace ovr {

class TCSpinEditFloat;
class TParamRegisterMap;

class TFrmGalvaSetup : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kRows = 8;
  using GaugeSet = std::array<TGalva*, kRows>;

  explicit TFrmGalvaSetup(QWidget* parent = nullptr);

  // Fills the rows from the gauges, shows the dialog and, when the user validated, gives the gauges the new
  // settings; true then.
  bool Execute(const ItemList& quantities, const GaugeSet& gauges, const TParamRegisterMap* paramImage,
               int32_t freqLimitCode);
  // The three steps of Execute.
  void load(const ItemList& quantities, const GaugeSet& gauges, const TParamRegisterMap* paramImage,
            int32_t freqLimitCode);
  void store(const GaugeSet& gauges);

  // A quantity chosen in row i: the row's controls follow its kind; the quantity's default scale is applied
  // unless the call comes from the dialog itself.
  void QuantityChanged(int row, bool fromDialog);
  // Valider enabled unless a linear row has equal ends.
  void cseDebEch1Change();
  // The colour dialog for a row's indicator colour.
  void pColor1Click(int row);
  void BitBtnOpenClick();
  void BitBtnSaveClick();

  struct Row {
    QGroupBox* gbGalva = nullptr;
    QComboBox* cbGrandeur = nullptr;
    QComboBox* cbIndicateur = nullptr;
    QComboBox* cbCoefUnit = nullptr;
    QFrame* pColor = nullptr;
    TCSpinEditFloat* cseDebEch = nullptr;
    TCSpinEditFloat* cseFinEch = nullptr;
    QComboBox* cbQuadDebEch = nullptr;
    QComboBox* cbQuadFinEch = nullptr;
    QPushButton* bColor = nullptr;
    TColor color = 0x00FF0000;  // shown by pColor
  };
  std::array<Row, kRows> Rows;
  std::array<QuantityKind, kRows> GaugeKinds{};
  const TParamRegisterMap* ParamImage = nullptr;
  int32_t FreqLimitCode = 0;

  QPushButton* BitBtnValider = nullptr;
  QPushButton* BitBtnAnnuler = nullptr;
  QPushButton* BitBtnSave = nullptr;
  QPushButton* BitBtnOpen = nullptr;

  // The colour a row shows.
  void SetRowColor(int row, TColor color);
  QuantityId RowQuantity(int row) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildRow(int row);
  void ApplyDefaults(int row, QuantityId id);
  // The scale keys as a row shows them.
  GaugeScaleKeys RowKeys(int row) const;

  // Where the open and save dialogs start, and the name each proposes.
  std::string openFolder_, saveFolder_;
  std::string openName_, saveName_;
};

}  // namespace ovr

#pragma once
// The description editor "Description": the device model and the output range of the configuration. The
// device number, supply card and firmware version are shown read-only and forgotten when another model is
// picked; the number of outputs and the communication card follow from the model.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace ovr {

class TStrDescription;

class TDescForm : public QDialog {
  Q_OBJECT

 public:
  explicit TDescForm(QWidget* parent = nullptr);

  // The modal editor; true after "Valider" (every field written back).
  bool Execute(TStrDescription* desc);
  void load(TStrDescription* desc);
  void store(bool confirmed);

  // The model list's handler; with the form itself as sender (a refresh), the device's facts stay.
  void CBModelChange(QObject* sender);
  // The supply id kept with the supply text: 4040, 4041 or 0.
  int SupplyTag() const { return supplyTag_; }

  QComboBox* CBModel;
  QLabel* STNumeroAppareil;
  QLabel* STCarteAlim;
  QLabel* STVersionFirmware;
  QLabel* STTypeCarteComm;
  QComboBox* CBOutputType;
  QLabel* STNumbOutput;
  QPushButton* BitBtnValider;
  QPushButton* BitBtnAnnuler;

 private:
  TStrDescription* desc_ = nullptr;
  int supplyTag_ = 0;
};

}  // namespace ovr

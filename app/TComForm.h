#pragma once
// The device communication editor "Communication Produit": the settings of the device's own RS485 or Ethernet
// card as the configuration keeps them. The PC side of a link is another dialog.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ovr {

class TCSpinEditP;
class TStrComm;

class TComForm : public QDialog {
  Q_OBJECT

 public:
  explicit TComForm(QWidget* parent = nullptr);

  // The modal editor; true after "Valider" (the visible group written back).
  bool Execute(TStrComm* comm);
  // Its steps: show the group of the card and fill it; write the visible group back when confirmed.
  void load(TStrComm* comm);
  void store(bool confirmed);

  QGroupBox* GBComm485;
  TCSpinEditP* CSEAdresse485;
  QComboBox* CBVitesse485;
  QComboBox* CBParite485;
  QComboBox* CBStopBit485;
  TCSpinEditP* CSETpsReponse485;
  QGroupBox* GBCommEthernet;
  QLineEdit* EIPAdresse;
  QLineEdit* EMasque;
  QLineEdit* EPasserelleAdresse;
  TCSpinEditP* CSEEthernetPort;
  QPushButton* BitBtnValider;
  QPushButton* BitBtnAnnuler;

 private:
  TStrComm* comm_ = nullptr;
};

}  // namespace ovr

// The instantaneous values window or the output forcing dialog on a device over Modbus TCP, to look at them by
// eye (not a test, not installed).
// views_demo HOST PORT inst|rec|diag [picture.png]: with a file name, saves a picture of the window after a few
// seconds (rec: recording in the csv mode; diag: the forcing dialog with output 2 forced at 12 mA) and quits.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <cstdlib>

#include "comm/TCommEthernet.h"
#include "comm/TOvrel2.h"
#include "controls/TCSpinEditFloat.h"
#include "platform/FormatSettings.h"
#include "resources/ImageList.h"
#include "views/TDiagForm.h"
#include "views/TFrmInst.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) return 2;
  // The formats of the locale LC_ALL names (as the program reads them), French ones when it names none.
  if (!std::getenv("LC_ALL")) ovr::SetFormatSettings(ovr::FormatSettings::French());
  ovr::TConfigCommEthernet config;
  config.SetIpAdr(argv[1]);
  config.SetPort(std::atoi(argv[2]));
  ovr::TCommEthernet link(&config);
  ovr::TOvrel2 device;
  const ovr::ImageList images = ovr::MakeMainImageList();
  const QString picture = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
  const bool record = std::string(argv[3]) == "rec";
  const bool inst = record || std::string(argv[3]) == "inst";

  ovr::TFrmInst frmInst;
  ovr::TDiagForm diagForm;
  QDialog* window = inst ? static_cast<QDialog*>(&frmInst) : &diagForm;
  if (inst)
    frmInst.load(&link, &device, &images);
  else
    diagForm.load(&link, &device, &images);
  if (record) {
    QTimer::singleShot(1500, [&] {
      frmInst.BitBtnPauseClick();
      frmInst.cbModeEnreg->setCurrentIndex(2);
      frmInst.cbModeEnregChange();
      frmInst.BitBtnRecordClick();
    });
  }
  if (!inst) {
    QTimer::singleShot(1500, [&] {
      diagForm.CSEFOut[1]->SetValue(12);
      diagForm.cbVoie[1]->click();
    });
  }
  if (!picture.isEmpty()) {
    QTimer::singleShot(inst ? 4500 : 3000, [&] {
      window->grab().save(picture);
      window->done(1);
    });
  }
  window->exec();
  if (inst)
    frmInst.finish();
  else
    diagForm.finish();
  return 0;
}

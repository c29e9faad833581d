// The instantaneous values window, the output forcing dialog, the phasor diagram or the input diagnostics on a
// device over Modbus TCP, or the gauge set-up dialog, to look at them by eye (not a test, not installed).
// views_demo HOST PORT inst|rec|diag|fresnel|diagin [picture.png [seconds]]: with a file name, saves a picture of
// the window after a few seconds (rec: recording in the csv mode; diag: the forcing dialog with output 2 forced at
// 12 mA) and quits.
// views_demo - - setup [picture.png]: the gauge set-up dialog over eight gauges, no device needed.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <array>
#include <cstdlib>
#include <memory>

#include "comm/TCommEthernet.h"
#include "comm/TOvrel2.h"
#include "controls/TCSpinEditFloat.h"
#include "platform/FormatSettings.h"
#include "resources/ImageList.h"
#include "comm/ConfigRegisterMaps.h"
#include "model/ItemList.h"
#include "model/Quantities.h"
#include "views/TDiagForm.h"
#include "views/TFrmDiagIn.h"
#include "views/TFrmFresnel.h"
#include "views/TFrmGalvaSetup.h"
#include "views/TFrmInst.h"
#include "views/TGalva.h"

namespace {

// The set-up dialog over eight gauges on diagram 3035, one of them with the button-face colour of the defaults.
int ShowSetup(const QString& picture) {
  std::array<std::unique_ptr<ovr::TGalva>, 8> owned;
  ovr::TFrmGalvaSetup::GaugeSet gauges{};
  for (size_t i = 0; i < 8; ++i) {
    owned[i] = std::make_unique<ovr::TGalva>();
    gauges[i] = owned[i].get();
  }
  gauges[0]->SetScale(3100, 4, 0, 0, 400);
  gauges[1]->SetScale(3106, 1, 1, 0, 5);
  gauges[1]->MarkColor = ovr::kColorButtonFace;
  gauges[2]->SetScale(3112, 4, 0, -1e7, 1e7);
  gauges[3]->SetScaleQuad(3121, 4, 0, ovr::TValeurQuadrant(0, 1.0), ovr::TValeurQuadrant(1, 1.0));
  gauges[4]->SetScale(3125, 4, 0, 45, 55);
  gauges[5]->SetScale(3144, 4, 0, 180, -180);
  gauges[6]->MarkColor = 0x0000C800;
  ovr::VectorItemList quantities;
  ovr::FillQuantityList(quantities, 3035, "1.12");
  ovr::TParamRegisterMap param;
  param.VtPrimary = 400;
  param.CtPrimary = 5;
  ovr::TFrmGalvaSetup dialog;
  dialog.load(quantities, gauges, &param, 0);
  if (!picture.isEmpty()) {
    QTimer::singleShot(1500, [&] {
      dialog.grab().save(picture);
      dialog.done(2);
    });
  }
  dialog.exec();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) return 2;
  // The formats of the locale LC_ALL names (as the program reads them), French ones when it names none.
  if (!std::getenv("LC_ALL")) ovr::SetFormatSettings(ovr::FormatSettings::French());
  if (std::string(argv[3]) == "setup") return ShowSetup(argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString());
  ovr::TConfigCommEthernet config;
  config.SetIpAdr(argv[1]);
  config.SetPort(std::atoi(argv[2]));
  ovr::TCommEthernet link(&config);
  ovr::TOvrel2 device;
  const ovr::ImageList images = ovr::MakeMainImageList();
  const QString picture = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
  const bool record = std::string(argv[3]) == "rec";
  const bool inst = record || std::string(argv[3]) == "inst";
  const std::string kind = argv[3];
  const int seconds = argc > 5 ? std::atoi(argv[5]) : 0;

  ovr::TFrmInst frmInst;
  ovr::TDiagForm diagForm;
  ovr::TFrmFresnel frmFresnel;
  ovr::TFrmDiagIn frmDiagIn;
  ovr::TDeviceViewForm* view = kind == "fresnel" ? static_cast<ovr::TDeviceViewForm*>(&frmFresnel)
                               : kind == "diagin" ? &frmDiagIn
                                                  : nullptr;
  if (view) {
    if (!picture.isEmpty()) {
      QTimer::singleShot(seconds > 0 ? seconds * 1000 : 3000, [&] {
        view->grab().save(picture);
        view->done(1);
      });
    }
    view->Execute(&link, &device, &images);
    return 0;
  }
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

// The analog output editor on a sample channel, to look at it by eye.
// voieform_demo power|pf|alerts [picture.png]: a double-slope power channel, a power-factor channel, or a
// double-slope channel whose ranges break every rule; with a file name, saves a picture of the dialog and quits.
#include <QApplication>
#include <QTimer>

#include "app/TVoieForm.h"
#include "model/TStrVoieX.h"
#include "platform/FormatSettings.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ovr::SetFormatSettings(ovr::FormatSettings::French());
  const QString kind = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString("power");
  const bool powerFactor = kind == "pf";

  ovr::TStrVoieX channel;
  if (powerFactor) {
    channel.SetGrandeur(3124);  // FPt
    channel.SetEtendueMesureMin(0.5f);
    channel.SetEtendueMesureMinQuad(1);
    channel.SetEtendueMesureMax(0.5f);
    channel.SetEtendueMesureMaxQuad(0);
    channel.SetTpsReponse(3409);
  } else {
    channel.SetGrandeur(3112);  // Pt
    channel.SetFctTransfert(ovr::kTransferDoubleSlope);
    channel.SetEtendueMesureMin(-1.2f);
    channel.SetEtendueMesureMinQuad(1);
    channel.SetEtendueMesureCass(0);
    channel.SetEtendueMesureMax(kind == "alerts" ? -0.2f : 3);
    channel.SetEtendueMesureMaxQuad(1);
    channel.SetEtendueSortieMin(4);
    channel.SetEtendueSortieCass(kind == "alerts" ? 19 : 6);
    channel.SetEtendueSortieMax(20);
    channel.SetTpsReponse(3405);
  }

  ovr::TVoieForm form;
  form.EnableEditors();
  form.load(&channel, 3024, ovr::kFrequency50Hz, ovr::kOutputRange20mA, 3, "1.12", 400, 100, 5);
  form.show();
  if (argc > 2) {
    const QString file = QString::fromLocal8Bit(argv[2]);
    QTimer::singleShot(500, [&form, &app, file] {
      form.grab().save(file);
      app.quit();
    });
  }
  return app.exec();
}

// The main window and its editors filled with sample configurations, to look at them by eye.
// screens_demo <screen> [picture.png]: screen is main-rs485, main-ethernet, param, param-schema, desc, comm or
// comm-ethernet or label; with a file name, saves a picture of the window and quits.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Forms.h"
#include "app/TComForm.h"
#include "app/TDescForm.h"
#include "app/TForm1.h"
#include "app/TFrmEtiquette.h"
#include "app/TParamForm.h"
#include "platform/FormatSettings.h"

namespace {

using namespace ovr;

// Fills a configuration with a four-channel RS485 sample; the code relies on c.Voies holding at
// least four entries, since it indexes 0 to 3 directly.
void Rs485FourOutputs(TStrCfgIhm& c) {
  c.Description.SetModel(1014);
  c.Description.SetNumeroAppareil("123456");
  c.Description.SetCarteAlim(4040);
  c.Description.SetVersionFirmware("1.12");
  c.Description.SetOutputType(1102);
  c.Param.SetTypeCablage(2002);
  c.Param.SetSchBranchement(3026);
  c.Param.SetTPPrimaire(20000);
  c.Param.SetTPSecondaire(100);
  c.Param.SetTCPrimaire(1000);
  c.Param.SetTCSecondaire(5);
  c.Param.SetFlagRc3(true);
  c.Comm.SetTypeComm(4052);
  c.Comm.RS485.SetAdresse(17);
  c.Comm.RS485.SetVitesse(4004);
  c.Comm.RS485.SetParite(4062);
  // Every channel is first initialised with the same code given to SetOutputType above, and only
  // then do channels 0 to 3 get their own settings.
  for (TStrVoieX& v : c.Voies) v.Init(1102);
  TStrVoieX& u = c.Voies[0];
  u.SetGrandeur(3103);
  u.SetTpsReponse(3409);
  u.SetEtendueMesureMax(20);
  u.SetEtendueMesureMaxQuad(1);
  TStrVoieX& i = c.Voies[1];
  i.SetGrandeur(3106);
  i.SetTpsReponse(3405);
  i.SetFctTransfert(3302);
  i.SetEtendueMesureCass(500);
  i.SetEtendueMesureMax(1000);
  TStrVoieX& p = c.Voies[2];
  p.SetGrandeur(3112);
  p.SetTpsReponse(3413);
  p.SetEtendueMesureMin(-30);
  p.SetEtendueMesureMinQuad(2);
  p.SetEtendueMesureMax(30);
  p.SetEtendueMesureMaxQuad(2);
  TStrVoieX& f = c.Voies[3];
  f.SetGrandeur(3124);
  f.SetTpsReponse(3409);
  // The minimum and the maximum share the value 0.5 and differ only in their Quad setting, 1
  // against 0.
  f.SetEtendueMesureMin(0.5f);
  f.SetEtendueMesureMinQuad(1);
  f.SetEtendueMesureMax(0.5f);
  f.SetEtendueMesureMaxQuad(0);
  f.SetCardFault(true);
}

// Fills the same kind of configuration with a two-channel Ethernet sample; only Voies[0] and
// Voies[1] get their own settings, and the rest keep what Init gave them.
void EthernetTwoOutputs(TStrCfgIhm& c) {
  c.Description.SetModel(1017);
  c.Description.SetNumeroAppareil("654321");
  c.Description.SetCarteAlim(4041);
  c.Description.SetVersionFirmware("1.11");
  c.Description.SetOutputType(1104);
  c.Param.SetTypeCablage(2001);
  c.Param.SetSchBranchement(3011);
  c.Param.SetTPSecondaire(400);
  c.Comm.SetTypeComm(4051);
  c.Comm.Ethernet.SetAdrIP("192.168.10.25");
  c.Comm.Ethernet.SetMasque("255.255.255.0");
  c.Comm.Ethernet.SetAdrPass("192.168.10.1");
  c.Comm.SetCommCardFault(true);
  for (TStrVoieX& v : c.Voies) v.Init(1104);
  TStrVoieX& u = c.Voies[0];
  u.SetGrandeur(3103);
  u.SetTpsReponse(3403);
  u.SetEtendueMesureMax(400);
  TStrVoieX& f = c.Voies[1];
  f.SetGrandeur(3125);
  f.SetTpsReponse(3405);
  f.SetEtendueMesureMin(45);
  f.SetEtendueMesureMax(55);
}

}  // namespace

int main(int argc, char** argv) {
  // A scratch folder under the system temp directory is created and named in OVRELSET_HOME before
  // the application object exists.
  const std::string home = (std::filesystem::temp_directory_path() / "ovrelset-screens").string();
  std::filesystem::create_directories(home);
  setenv("OVRELSET_HOME", home.c_str(), 1);
  QApplication app(argc, argv);
  // The formats of the locale LC_ALL names (as the program reads them), French ones when it names none.
  if (!std::getenv("LC_ALL")) SetFormatSettings(FormatSettings::French());
  // Without an argument the RS485 main window is shown.
  const std::string screen = argc > 1 ? argv[1] : "main-rs485";
  TForms forms;
  // Form1 is dereferenced at once, so constructing forms must already have set it.
  TForm1& w = *Form1;
  // Both Ethernet screens get the Ethernet sample; every other name, unknown ones included, gets
  // the RS485 sample.
  const bool ethernet = screen == "main-ethernet" || screen == "comm-ethernet";
  if (ethernet) EthernetTwoOutputs(w.Config); else Rs485FourOutputs(w.Config);
  w.DisplayAll();
  w.UpdateCaption();
  w.show();
  QWidget* shown = &w;
  const TStrDescription& d = w.Config.Description;
  // rfind at position 0 is a prefix test, so "param", "param-schema" and any other name starting
  // with "param" land here; only "param-schema" also opens the diagram info.
  if (screen.rfind("param", 0) == 0) {
    ParamForm->load(&w.Config.Param, d.Model(), d.VersionFirmware(), d.LimitationFreqReseau());
    if (screen == "param-schema") ParamForm->BitBtnInfoSchClick();
    shown = ParamForm;
  } else if (screen == "desc") {
    DescForm->load(&w.Config.Description);
    shown = DescForm;
  } else if (screen.rfind("comm", 0) == 0) {
    ComForm->load(&w.Config.Comm);
    shown = ComForm;
  } else if (screen == "label") {
    FrmEtiquette->load(&w.Config, "poste-3.ovx");
    // After the start-up has loaded the saved reference text.
    QTimer::singleShot(100, [] { FrmEtiquette->Memo1->setPlainText("Poste 3\nTransformateur T2\nCellule 14\nArmoire B"); });
    // The 100 ms text fill runs before the 300 ms capture below, so a saved picture of the label
    // screen includes the sample text.
    shown = FrmEtiquette;
  }
  shown->show();
  if (argc > 2) {
    const QString file = QString::fromLocal8Bit(argv[2]);
    // The capture waits 300 ms so the window is laid out and painted, then saves it and exits with
    // status 0.
    QTimer::singleShot(300, [shown, file] {
      shown->grab().save(file);
      QCoreApplication::exit(0);
    });
  }
  return app.exec();
}

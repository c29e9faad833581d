// Where the program's windows open: the editors, the dialogs and the live views stand centred on the main window,
// frame included, from their first opening on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Forms.h"
#include "app/TComForm.h"
#include "app/TDescForm.h"
#include "app/TForm1.h"
#include "app/TFormCommPC.h"
#include "app/TFormImageSchema.h"
#include "app/TFrmEtiquette.h"
#include "app/TFrmListeConfig.h"
#include "app/TFrmModeExe.h"
#include "app/TFrmScan.h"
#include "app/TParamForm.h"
#include "app/TVoieForm.h"
#include "tests/app/MainWindowFixture.h"
#include "views/TDiagForm.h"
#include "views/TFrmDiagIn.h"
#include "views/TFrmFresnel.h"
#include "views/TFrmGalva.h"
#include "views/TFrmGalvaSetup.h"
#include "views/TFrmInst.h"

namespace ovr {
namespace {

using FormPlacement = test::MainWindowFixture;

TEST_F(FormPlacement, EveryWindowStandsCentredOnTheMainWindowAtItsFirstOpening) {
  TForm1& main = Build();
  main.move(120, 60);  // not centred on the screen: a window centred on the screen is found out
  main.show();
  const struct {
    const char* name;
    QWidget* window;
  } windows[] = {
      {"metrology editor", ParamForm},         {"communication editor", ComForm},
      {"description editor", DescForm},        {"output editor", VoieForm},
      {"PC link dialog", FormCommPC},          {"wiring diagram", FormImageSchema},
      {"output forcing", DiagForm},            {"file browser", FrmListeConfig},
      {"instantaneous values", FrmInst},       {"input diagnostics", FrmDiagIn},
      {"phasor diagram", FrmFresnel},          {"device search", FrmScan},
      {"gauge window", FrmGalva},              {"gauge set-up", FrmGalvaSetup},
      {"label printing", FrmEtiquette},        {"user profile", FrmModeExe},
  };
  for (const auto& w : windows) {
    ASSERT_NE(w.window, nullptr) << w.name;
    w.window->show();
    // The place is the program's own, given before the window shows: the window system keeps it, whereas the
    // toolkit's default place is a guess that misses the frame a window manager draws.
    EXPECT_TRUE(w.window->testAttribute(Qt::WA_Moved)) << w.name;
    const QPoint offset = w.window->frameGeometry().center() - main.frameGeometry().center();
    EXPECT_LE(std::abs(offset.x()), 1) << w.name;
    EXPECT_LE(std::abs(offset.y()), 1) << w.name;
    w.window->hide();
  }
}

}  // namespace
}  // namespace ovr

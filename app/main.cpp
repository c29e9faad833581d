// Entry point of Ovrelset 2.
#include <cstdlib>

#include "app/FrameRules.h"
#include "app/Forms.h"
#include "app/LanguageModules.h"
#include "app/StartupProbe.h"
#include "app/TApplication.h"
#include "app/TForm1.h"

int main(int argc, char** argv) {
  ovr::TApplication app(argc, argv);
  try {
    // The texts of the chosen language must be in place before the forms are built.
    ovr::ApplyLanguageAtStart();
    ovr::TForms forms;
    ovr::Form1->CmdLineFileName = ovr::CommandLineFileName(ovr::JoinCommandLine(argc, argv));
    ovr::Form1->show();
    ovr::InstallStartupProbe(*ovr::Form1);
    app.exec();
  } catch (const std::exception& e) {
    ovr::ShowException(e);
  } catch (...) {
    ovr::ShowUnknownException();
  }
  return 0;
}

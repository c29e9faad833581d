// Fuzz target of the gauge set files and of the gauges' sections of the program INI file: the input is opened in
// the gauge set-up dialog (through its file dialog) and validated into the eight gauges, and one gauge (the
// input chooses which) loads its section of the same file as the gauge window does. Every row then shows a
// quantity of its list, choices within their lists and scale ends within the quantity's limits; the gauges draw.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "controls/TCSpinEditFloat.h"
#include "comm/ConfigRegisterMaps.h"
#include "fuzz/FuzzCheck.h"
#include "model/ItemList.h"
#include "model/Quantities.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/qt/FileDialogService.h"
#include "tests/common/TestEnv.h"
#include "views/TFrmGalvaSetup.h"
#include "views/TGalva.h"

namespace {

using ovr::fuzz::Check;

// The dialog and its gauges, made once: the dialog is a form created at start and opened again and again.
struct Window {
  ovr::TFrmGalvaSetup dialog;
  std::array<std::unique_ptr<ovr::TGalva>, 8> owned;
  ovr::TFrmGalvaSetup::GaugeSet gauges{};
  ovr::VectorItemList quantities;
  ovr::TParamRegisterMap param;
};
Window* window = nullptr;

bool WithinList(const QComboBox* box) { return box->currentIndex() >= 0 && box->currentIndex() < box->count(); }

void Draw(ovr::TGalva& gauge) {
  QImage image(ovr::TGalva::kDefaultWidth, ovr::TGalva::kDefaultHeight, QImage::Format_RGB32);
  gauge.Render(image);
  gauge.SetValue(gauge.LeftExtrem / 2 + gauge.RightExtrem / 2);
  gauge.Render(image);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("TMPDIR", "/dev/shm", 0);  // the files of every run in memory where the system offers it
  ovr::test::PrepareTestEnvironment();
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  new QApplication(*argc, *argv);  // kept to the end: Qt's objects must not be destroyed at exit
  window = new Window;
  for (size_t i = 0; i < 8; ++i) {
    window->owned[i] = std::make_unique<ovr::TGalva>();
    window->owned[i]->setObjectName(QString::fromStdString(ovr::GaugeName(static_cast<int>(i))));
    window->gauges[i] = window->owned[i].get();
  }
  ovr::FillQuantityList(window->quantities, 3024, "1.12");
  window->param.VtPrimary = 20000;
  window->param.CtPrimary = 500;
  const std::string path = ovr::AppFolder() + "/gauges.ini";
  ovr::SetFileDialogResponder([path](const ovr::FileDialogRequest&) { return QString::fromStdString(path); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ovr::SetFormatSettings(size % 2 ? ovr::FormatSettings::French() : ovr::FormatSettings::English());
  const std::string path = ovr::AppFolder() + "/gauges.ini";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Window& w = *window;
  for (auto& gauge : w.owned) gauge->SetScale(3100, 0, 0, 0, 400);  // the gauges as the window starts them
  w.dialog.load(w.quantities, w.gauges, &w.param, static_cast<int32_t>(size % 3));
  w.dialog.BitBtnOpenClick();
  for (const ovr::TFrmGalvaSetup::Row& r : w.dialog.Rows) {
    Check(WithinList(r.cbGrandeur) && WithinList(r.cbIndicateur) && WithinList(r.cbCoefUnit));
    for (const ovr::TCSpinEditFloat* edit : {r.cseDebEch, r.cseFinEch})
      Check(edit->MinValue() == edit->MaxValue() ||
            (edit->Value() >= edit->MinValue() && edit->Value() <= edit->MaxValue()));
  }
  w.dialog.store(w.gauges);
  const size_t chosen = size % 8;
  Draw(*w.owned[chosen]);

  // The gauge window's own load of a gauge's section.
  ovr::TGalva gauge;
  gauge.setObjectName(QString::fromStdString(ovr::GaugeName(static_cast<int>(chosen))));
  gauge.LoadFromIni(ovr::IniFile(path));
  Draw(gauge);
  return 0;
}

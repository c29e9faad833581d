// A complete "Lecture" through the main window's handler (status and progress repainted, records filled through
// their setters, display refreshed) against the same block reads made directly with the device object on the
// same link, from ovrel2-sim over Modbus TCP on loopback; the benchmark and the simulator on one CPU, the two
// sides alternated pair by pair. Goal: median ratio <= 1.05, the workflow adding no cost beyond the wire.
//
// Run twice: with the TCP link's turnaround pause of 50 ms after every exchange (the link's fixed setting), and
// with no pause, where the wire is only the loopback round trips and the workflow's own cost shows most.
#include <QApplication>
#include <QComboBox>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Forms.h"
#include "app/TForm1.h"
#include "app/TFormCommPC.h"
#include "bench/common/PairedRuns.h"
#include "comm/TOvrel2.h"
#include "platform/qt/MessageBoxService.h"
#include "tests/sim/SimProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The blocks the workflow reads from a 4-output model with an Ethernet card, opened and closed as it does.
bool ReadDirectly(ovr::TOvrel2& device, ovr::TCommBase& link) {
  if (link.Open() != 0) return false;
  bool ok = device.IdentMap.Read(link) == 0 && device.FreqLimitMap.Read(link) == 0 && device.CarteMap.Read(link) == 0 &&
            device.ParamMap.Read(link) == 0 && device.EthernetMap.Read(link) == 0;
  for (ovr::TVoieRegisterMap& voie : device.VoieMap) ok = ok && voie.Read(link) == 0;
  return link.Close() == 0 && ok;
}

int g_boxes = 0;

}  // namespace

int main(int argc, char** argv) {
  const int cpu = ovr::bench::PinToOneCpu();  // before the simulator starts: it inherits the CPU
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The program's INI file and data folder go to a fresh folder, not beside the benchmark.
  std::string home = "/tmp/ovr-bench-workflow-XXXXXX";
  const bool ownHome = !std::getenv("OVRELSET_HOME") && mkdtemp(home.data());
  if (ownHome) setenv("OVRELSET_HOME", home.c_str(), 1);
  struct RemoveHome {
    const std::string& path;
    bool own;
    ~RemoveHome() {
      std::error_code ec;
      if (own) std::filesystem::remove_all(path, ec);
    }
  } removeHome{home, ownHome};
  QApplication app(argc, argv);
  ovr::test::SimProcess sim({"--model", "MX19", "--no-rtu"});
  if (!sim.ready()) {
    std::fprintf(stderr, "ovrel2-sim did not start (%s)\n", ovr::test::SimProcess::Path().c_str());
    return 1;
  }
  ovr::SetMessageResponder([](const ovr::MessageRequest& request) {
    std::fprintf(stderr, "message box: %s\n", request.text.c_str());  // a read that went wrong
    ++g_boxes;
    return ovr::MsgResult::OK;
  });

  ovr::TForms forms;
  ovr::TForm1& window = *ovr::Form1;
  // The window as the user has it: shown, its start-up done (its first activation sets up the link from the
  // INI file; the link to the simulator is made afterwards).
  window.show();
  for (const auto t0 = Clock::now(); window.FirstActivate && Ms(t0) < 5000;) QApplication::processEvents();
  QComboBox* types = ovr::FormCommPC->CBTypeCommPC;
  for (int i = 0; i < types->count() && ovr::FormCommPC->GetCommType() != 3; ++i) types->setCurrentIndex(i);
  ovr::TConfigCommEthernet& settings = *ovr::FormCommPC->GetConfigEthernet();
  settings.SetIpAdr(sim.tcpHost());
  settings.SetPort(sim.tcpPort());
  window.CreateLink();
  window.ActionProdLectureExecute();  // the first read fills the configuration; the runs read the same again
  if (window.StatusIconIndex != 22 || g_boxes != 0) {
    std::fprintf(stderr, "the first read failed (status icon %d, %d boxes)\n", window.StatusIconIndex, g_boxes);
    return 1;
  }

  ovr::TOvrel2 device;
  const auto workflow = [&]() -> double {
    const auto t0 = Clock::now();
    window.ActionProdLectureExecute();
    const double ms = Ms(t0);
    return window.StatusIconIndex == 22 && g_boxes == 0 ? ms : -1;
  };
  const auto direct = [&]() -> double {
    const auto t0 = Clock::now();
    return ReadDirectly(device, *window.Link) ? Ms(t0) : -1;
  };

  const int pairs = argc > 1 ? std::atoi(argv[1]) : 15;
  for (const int pause : {50, 0}) {
    settings.SetTimeReverse(pause);
    const ovr::bench::PairedResult r = ovr::bench::RunPaired(pairs, workflow, direct);
    const std::string what = "configuration read over TCP, turnaround " + std::to_string(pause) + " ms";
    std::printf("%s\n", ovr::bench::DescribePaired(what, "workflow", "device object", r, "ms", cpu, 1.05).c_str());
  }
  return g_boxes == 0 ? 0 : 1;
}

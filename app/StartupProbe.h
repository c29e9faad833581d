#pragma once
// For the start-up benchmark: with OVRELSET_QUIT_WHEN_IDLE set in the environment, the program writes "idle" on
// its standard output and quits as soon as the main window is shown, its first activation has run and the event
// queue is empty.
namespace ovr {

class TForm1;

void InstallStartupProbe(TForm1& form);

}  // namespace ovr

#pragma once
// The log file a live window's "..." button chooses: the save dialog opens on the path the window shows, in its
// folder, with its name, its extension as default extension and the filter that extension selects.
#include <optional>
#include <string>

class QWidget;

namespace ovr {

struct LogFileChoice {
  std::string path;    // as chosen
  std::string folder;  // its folder, without the trailing "/"
  std::string name;    // its name inside the folder
  int mode = 0;        // the recording mode its extension names (1-4 for txt, csv, asc, xls in any case), else 0
};

// The file chosen, or none when the user cancelled.
std::optional<LogFileChoice> ChooseLogFile(const std::string& current, QWidget* parent);

}  // namespace ovr

/*
 * Fills a port list with its signals blocked, adds the selected port at the end when it is missing
 * but IsTerminalDevice accepts it, then selects it by exact text.
 */
#include "app/PortList.h"

#include <QSignalBlocker>
#include <algorithm>

#include "comm/ComPortList.h"
#include "platform/qt/QtText.h"

namespace ovr {

void FillPortList(QComboBox& box, const std::vector<AnsiString>& ports, const AnsiString& selected) {
  const QSignalBlocker block(&box);
  box.clear();
  for (const AnsiString& port : ports) box.addItem(ToQString(port));
  if (std::find(ports.begin(), ports.end(), selected) == ports.end() && IsTerminalDevice(selected))
    box.addItem(ToQString(selected));
  box.setCurrentIndex(selected.empty() ? -1 : box.findText(ToQString(selected), Qt::MatchExactly));
}

}  // namespace ovr

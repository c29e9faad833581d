// The wiring-diagram pictures of the catalogue's diagrams.
#include <QString>
#include <array>
#include <memory>

#include "model/Diagrams.h"
#include "model/ResString.h"
#include "platform/AnsiString.h"
#include "resources/WiringDiagram.h"

namespace ovr {

namespace {

// The catalogue holds the 53 ids from 3001 to 3053, and the picture cache below has one slot for
// each.
constexpr int kFirst = 3001;
constexpr int kLast = 3053;

bool InCatalogue(int id) { return id >= kFirst && id <= kLast; }

// The last character of the device code tells how the voltage transformers are connected.
char ConnectionOf(int id) { return static_cast<char>(DiagramIdToCode(id) & 0xFF); }

}  // namespace

WiringDescription DescribeDiagram(int id) {
  WiringDescription d;
  // An id outside the catalogue gives number 0 and leaves every other field as the struct starts
  // it.
  if (!InCatalogue(id)) {
    d.number = 0;
    return d;
  }
  // The number is the 1-based position in the catalogue, so id 3001 is 1 and id 3053 is 53.
  d.number = id - kFirst + 1;
  d.networkType = GetNetworkTypeOfDiagram(id);
  d.inputKind = GetDiagramInputKind(id);
  d.connection = ConnectionOf(id);
  // variant goes up by one for each earlier id with the same network type, input kind and
  // connection. Diagrams of one group are therefore numbered in id order.
  for (int other = kFirst; other < id; ++other)
    if (GetNetworkTypeOfDiagram(other) == d.networkType && GetDiagramInputKind(other) == d.inputKind &&
        ConnectionOf(other) == d.connection)
      ++d.variant;
  d.networkText = QString::fromStdString(AnsiToUtf8(LoadResString(d.networkType)));
  return d;
}

const QImage* WiringDiagramPicture(int id) {
  if (!InCatalogue(id)) return nullptr;
  // Each picture is drawn on its first request and kept from then on. A slot, once filled, is
  // never replaced, so the pointer returned stays valid.
  static std::array<std::unique_ptr<QImage>, kLast - kFirst + 1> pictures;
  auto& slot = pictures[static_cast<size_t>(id - kFirst)];
  if (!slot) slot = std::make_unique<QImage>(DrawWiringDiagram(DescribeDiagram(id)));
  return slot.get();
}

}  // namespace ovr

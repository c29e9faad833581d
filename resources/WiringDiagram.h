#pragma once
// The wiring-diagram pictures WD01 to WD53: monochrome pictures of 788 x 788 pixels drawn from the diagram
// catalogue (network type, inputs used, star or delta voltage transformers). Each shows the network's
// conductors, the current transformers and the voltage connections down to the transducer's terminals.
#include <QImage>
#include <QString>
#include <string>
#include <vector>

namespace ovr {

constexpr int kWiringPictureSize = 788;

// What a diagram connects; filled from the catalogue by DescribeDiagram.
struct WiringDescription {
  int number = 0;           // 1 .. 53: WD01 .. WD53
  int networkType = 2000;   // 2000 .. 2005 (NetworkTypeId)
  int inputKind = 0;        // 0 VT and current, 1 current only, 2 direct voltage, 3 VT only, 4 direct and current
  char connection = ' ';    // voltage transformers: 'D' open delta, 'Y' star, ' ' single or direct
  int variant = 0;          // place among the diagrams of the same network, inputs and connection
  QString networkText;      // the network type's text, shown in the title
};

// The wiring derived from a description.
constexpr int kReturnStarPoint = -2;  // the VT primaries meet in an earthed star point

struct CurrentInput {
  int conductor;         // index into WiringLayout::conductors
  std::string terminal;  // "I1" .. "I3"
};

struct VoltageInput {
  int conductor;         // the conductor measured
  int returnConductor;   // VT primary return: a conductor, or kReturnStarPoint; unused for a direct tap
  bool transformer;      // through a voltage transformer
  std::string terminal;  // "V1" .. "V3"
};

struct WiringLayout {
  std::vector<std::string> conductors;  // top to bottom, the neutral last ("L", "N" or "L1", "L2", "L3", "N")
  bool neutral = false;
  std::vector<CurrentInput> currents;
  std::vector<VoltageInput> voltages;
  // The common voltage terminal ("" when none): fed by a conductor directly (commonConductor >= 0), or by the
  // transformers' secondary returns (commonConductor -1), then earthed.
  std::string commonTerminal;
  int commonConductor = -1;
};

WiringLayout MakeWiringLayout(const WiringDescription& description);

// The picture: 788 x 788, QImage::Format_Mono.
QImage DrawWiringDiagram(const WiringDescription& description);

// The description of a catalogue diagram (3001 .. 3053); number 0 for any other id.
WiringDescription DescribeDiagram(int diagramId);

// The picture of diagram 3001 .. 3053, drawn at its first use and kept for the whole run; nullptr for any
// other id.
const QImage* WiringDiagramPicture(int diagramId);

}  // namespace ovr

#pragma once
// The wiring-diagram catalogue: which diagrams a model offers for each network type, the network type of a
// diagram, the four-character code by which the device knows it, the inputs it uses, whether the phasor
// diagram view applies to it, whether it takes the square-root-of-three flag and its largest VT secondary.
#include <cstdint>

#include "model/CatalogueIds.h"
#include "model/ItemList.h"

namespace ovr {

// Which inputs a diagram uses.
enum InputKind : int {
  InputVtAndCurrent = 0,      // voltage through voltage transformers, and current
  InputCurrentOnly = 1,       // current only
  InputDirectVoltage = 2,     // voltage connected directly, no current
  InputVtVoltage = 3,         // voltage through voltage transformers, no current
  InputDirectAndCurrent = 4,  // voltage connected directly, and current
};

// Clears the list and adds the diagrams of network type 2000 + position that the model's group offers, in list
// order; the single item 1000 when the model is in no group or the group has no diagram for that type.
void FillDiagramList(ItemList& items, ModelId model, int networkTypePosition);

// The diagram's position in the list of its network type for the model's group; 0 when not offered.
int GetDiagramListIndex(DiagramId diagram, ModelId model);

// Network type of a diagram; 2000 for any id outside 3001-3053.
NetworkTypeId GetNetworkTypeOfDiagram(DiagramId diagram);

// Device code: four ASCII characters, the first in the high byte ("010 " is 0x30313020); 0 for any other id.
uint32_t DiagramIdToCode(DiagramId diagram);
// The diagram of a device code; 1000 for a code not in the table.
DiagramId DiagramCodeToId(uint32_t code);

// Inputs of a diagram; 0 for any other id.
InputKind GetDiagramInputKind(DiagramId diagram);

// Whether the phasor diagram view is available for the diagram.
bool IsDiagramFresnelAvailable(DiagramId diagram);

// Whether the diagram takes the square-root-of-three flag; false for any other id.
bool IsRootThreeDiagram(DiagramId diagram);
// The largest VT secondary (or nominal voltage) the diagram allows: 480 or 276; 276 for any other id.
int VtSecondaryMax(DiagramId diagram);

}  // namespace ovr

#pragma once
// The model catalogue of the Ovrel 2 family: the model list, the model code a device reports, the communication
// card and the number of analog outputs of each model, the network types a model can measure, and the firmware
// test that widens the choice of network types and quantities.
#include <cstdint>

#include "model/CatalogueIds.h"
#include "model/ItemList.h"
#include "platform/AnsiString.h"

namespace ovr {

// Communication card a model carries.
enum CommCardKind : int { CardKindNone = 0, CardKindRS485 = 1, CardKindEthernet = 2 };

// The two groups of models that have their own network-type and diagram lists.
enum class ModelGroup { None, Short, Long };

// Clears the list, then adds 1000 "Inconnu" and the models 1001 to 1019.
void FillModelList(ItemList& items);

// The model of a device model code (identification word 2); 1000 for an unknown code.
ModelId ModelCodeToId(uint16_t code);

// Card kind and number of analog outputs of a model; 0 for 1000 and any id outside the table.
CommCardKind GetModelCommCard(ModelId model);
int GetModelOutputCount(ModelId model);

// Short group MX01-MX05, long group MX06-MX19, none for any other id.
ModelGroup GetModelGroup(ModelId model);

// Clears the list, then adds the network types the model can measure: 2000-2002 for MX01-MX05; 2000-2004 for
// every other id, and 2005 too when the firmware is 1.12 or later.
void FillNetworkTypeList(ItemList& items, ModelId model, const AnsiString& firmware);

// Whether a firmware text "major.minor" (the minor part counts hundredths: "1.2" is 1.02) is 1.12 or later.
// The empty text counts as the latest firmware; a text that cannot be read counts as older than 1.12.
bool IsFirmware112(const AnsiString& firmware);

}  // namespace ovr

#pragma once
// All catalogues of the configuration: models, network types and wiring diagrams, measured quantities, output
// and communication values.
#include "model/CatalogueIds.h"
#include "model/CommValues.h"
#include "model/DeviceModels.h"
#include "model/Diagrams.h"
#include "model/OutputValues.h"
#include "model/Quantities.h"

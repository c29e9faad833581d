/*
 * Each metrology setter compares before assigning, so Modified means some value really differs
 * from before. Reset replays a default-constructed record's values through these setters, which
 * raises the flag only when the record was not already at its defaults.
 */
#include "model/TStrParam.h"

#include "model/Diagrams.h"
#include "model/RecordField.h"

namespace ovr {

void TStrParam::SetTypeCablage(NetworkTypeId value) { AssignField(typeCablage_, value, modified_); }
void TStrParam::SetTPPrimaire(int32_t value) { AssignField(tpPrimaire_, value, modified_); }
void TStrParam::SetTPSecondaire(int32_t value) { AssignField(tpSecondaire_, value, modified_); }
void TStrParam::SetTCPrimaire(int32_t value) { AssignField(tcPrimaire_, value, modified_); }
void TStrParam::SetTCSecondaire(int32_t value) { AssignField(tcSecondaire_, value, modified_); }
void TStrParam::SetFrqReseau(FrequencyId value) { AssignField(frqReseau_, value, modified_); }
void TStrParam::SetSchBranchement(DiagramId value) { AssignField(schBranchement_, value, modified_); }
void TStrParam::SetFlagRc3(bool value) { AssignField(flagRc3_, value, modified_); }

void TStrParam::Reset() {
  // A default-constructed record is the single source of the defaults, so Reset follows the member
  // initializers in the header.
  const TStrParam defaults;
  SetTypeCablage(defaults.typeCablage_);
  SetTPPrimaire(defaults.tpPrimaire_);
  SetTPSecondaire(defaults.tpSecondaire_);
  SetTCPrimaire(defaults.tcPrimaire_);
  SetTCSecondaire(defaults.tcSecondaire_);
  SetFrqReseau(defaults.frqReseau_);
  SetSchBranchement(defaults.schBranchement_);
  SetFlagRc3(defaults.flagRc3_);
}

bool TStrParam::IsFresnelAvailable() const { return IsDiagramFresnelAvailable(schBranchement_); }

}  // namespace ovr

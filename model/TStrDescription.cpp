/*
 * Description setters raise the flag only on a real change, through AssignField. SetModel is
 * written out because a model change must also clear the frequency limitation, so Reset clears it
 * too whenever the model differs from the default.
 */
#include "model/TStrDescription.h"

#include "model/DeviceModels.h"
#include "model/RecordField.h"

namespace ovr {

void TStrDescription::SetLimitationFreqReseau(uint8_t value) { AssignField(limitationFreqReseau_, value, modified_); }
void TStrDescription::SetNumeroAppareil(const AnsiString& value) { AssignField(numeroAppareil_, value, modified_); }
void TStrDescription::SetCarteAlim(PowerSupplyId value) { AssignField(carteAlim_, value, modified_); }
void TStrDescription::SetVersionFirmware(const AnsiString& value) { AssignField(versionFirmware_, value, modified_); }
void TStrDescription::SetOutputType(OutputRangeId value) { AssignField(outputType_, value, modified_); }

void TStrDescription::SetModel(ModelId value) {
  // Setting the same model again leaves the limitation and the flag as they are.
  if (model_ == value) return;
  model_ = value;
  limitationFreqReseau_ = 0;
  modified_ = true;
}

void TStrDescription::Reset() {
  const TStrDescription defaults;
  SetNumeroAppareil(defaults.numeroAppareil_);
  SetCarteAlim(defaults.carteAlim_);
  SetVersionFirmware(defaults.versionFirmware_);
  SetModel(defaults.model_);
  SetOutputType(defaults.outputType_);
}

// The output count comes from the model table, not from the output range.
int TStrDescription::GetOutputCount() const { return GetModelOutputCount(model_); }

}  // namespace ovr

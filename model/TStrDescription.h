#pragma once
// Description part of a configuration: model, device number, firmware version, supply card, output range and
// the device's frequency limitation.
#include <cstdint>

#include "model/CatalogueIds.h"
#include "platform/AnsiString.h"

namespace ovr {

class TrsStorage;

class TStrDescription {
 public:
  TStrDescription() = default;

  // 0 none; 1-3: the device's frequency-limitation code 0-2 plus 1.
  uint8_t LimitationFreqReseau() const { return limitationFreqReseau_; }
  const AnsiString& NumeroAppareil() const { return numeroAppareil_; }
  PowerSupplyId CarteAlim() const { return carteAlim_; }
  const AnsiString& VersionFirmware() const { return versionFirmware_; }
  ModelId Model() const { return model_; }
  OutputRangeId OutputType() const { return outputType_; }
  bool Modified() const { return modified_; }

  void SetLimitationFreqReseau(uint8_t value);
  void SetNumeroAppareil(const AnsiString& value);
  void SetCarteAlim(PowerSupplyId value);
  void SetVersionFirmware(const AnsiString& value);
  // A change of model also clears LimitationFreqReseau.
  void SetModel(ModelId value);
  void SetOutputType(OutputRangeId value);

  // Sets the defaults through the setters; LimitationFreqReseau changes only through SetModel.
  void Reset();
  // Number of analog outputs of the model.
  int GetOutputCount() const;

  void Save(TrsStorage& store, const AnsiString& path);
  void Load(TrsStorage& store, const AnsiString& path);

 private:
  uint8_t limitationFreqReseau_ = 0;
  AnsiString numeroAppareil_;
  PowerSupplyId carteAlim_ = kIdUnknown;
  AnsiString versionFirmware_;
  ModelId model_ = kIdUnknown;
  OutputRangeId outputType_ = kOutputRangeNone;
  bool modified_ = false;
};

}  // namespace ovr

#pragma once
// Metrology part of a configuration: network type, transformer ratios, network frequency, wiring diagram.
#include <cstdint>

#include "model/CatalogueIds.h"
#include "platform/AnsiString.h"

namespace ovr {

class TrsStorage;

class TStrParam {
 public:
  TStrParam() = default;

  NetworkTypeId TypeCablage() const { return typeCablage_; }
  int32_t TPPrimaire() const { return tpPrimaire_; }      // voltage transformer primary
  int32_t TPSecondaire() const { return tpSecondaire_; }  // VT secondary; nominal voltage when connected directly
  int32_t TCPrimaire() const { return tcPrimaire_; }      // current transformer primary
  int32_t TCSecondaire() const { return tcSecondaire_; }
  FrequencyId FrqReseau() const { return frqReseau_; }
  DiagramId SchBranchement() const { return schBranchement_; }
  bool FlagRc3() const { return flagRc3_; }  // square-root-of-three flag sent to the device
  // Raised by a setter that really changes a value; cleared only by construction, Save and Load.
  bool Modified() const { return modified_; }

  void SetTypeCablage(NetworkTypeId value);
  void SetTPPrimaire(int32_t value);
  void SetTPSecondaire(int32_t value);
  void SetTCPrimaire(int32_t value);
  void SetTCSecondaire(int32_t value);
  void SetFrqReseau(FrequencyId value);
  void SetSchBranchement(DiagramId value);
  void SetFlagRc3(bool value);

  // Sets the defaults through the setters.
  void Reset();
  // Whether the wiring diagram allows the phasor diagram view.
  bool IsFresnelAvailable() const;

  // Writes the keys below the path and clears Modified.
  void Save(TrsStorage& store, const AnsiString& path);
  // Reads the keys below the path, a missing key keeping the field's value, and clears Modified. Nothing
  // changes when the store raises an error.
  void Load(TrsStorage& store, const AnsiString& path);

 private:
  NetworkTypeId typeCablage_ = kNetworkMono;
  int32_t tpPrimaire_ = 400;
  int32_t tpSecondaire_ = 100;
  int32_t tcPrimaire_ = 1000;
  int32_t tcSecondaire_ = 5;
  FrequencyId frqReseau_ = kFrequency50Hz;
  DiagramId schBranchement_ = kDiagramFirst;
  bool flagRc3_ = false;
  bool modified_ = false;
};

}  // namespace ovr

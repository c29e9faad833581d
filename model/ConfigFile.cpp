// What the configuration records write into the settings store and read back from it: the key names and types
// of a configuration file. Every Load reads into a copy and takes it only when every read succeeded, so a store
// error never leaves a record half loaded.
#include <cmath>

#include "model/TStrCfgIhm.h"
#include "store/RsStorage.h"

namespace ovr {
namespace {

// Keys are the record path and the value name joined by a backslash, so path Cfg\Comm and name
// TypeComm give Cfg\Comm\TypeComm.
AnsiString Key(const AnsiString& path, const char* name) { return path + "\\" + name; }

// Floats are kept as doubles in the file and come back in single precision, rounded to the nearest float: the
// 15 digits of the largest floats are a text just beyond their range, which rounds back to them. A value that
// does not round to a finite float leaves the field as it was.
float ReadSingle(TrsStorage& store, const AnsiString& path, float current) {
  // The current value is the default, so a missing key returns it unchanged.
  const double value = store.ReadFloat(path, current);
  // A stored NaN or infinity is refused here, before the narrowing.
  if (!std::isfinite(value)) return current;
  const float single = static_cast<float>(value);  // IEEE rounding: beyond the range, an infinity
  return std::isfinite(single) ? single : current;
}

// The frequency limitation is 0 (none) or 1-3; anything else in a file means none.
uint8_t ReadLimitation(TrsStorage& store, const AnsiString& path, uint8_t current) {
  // A missing key returns current, which then meets the same test, so an out-of-range current
  // value also becomes 0; a stored 7 or -1 gives 0 rather than the current value.
  const int32_t value = store.ReadInteger(path, current);
  return value >= 0 && value <= 3 ? static_cast<uint8_t>(value) : 0;
}

// Section names by channel index: Voies[0] goes to Channel1, and so on; the array length is
// kChannelCount, so changing that count needs a matching list here.
const char* const kChannelSections[TStrCfgIhm::kChannelCount] = {"Channel1", "Channel2", "Channel3", "Channel4"};

}  // namespace

void TStrParam::Save(TrsStorage& store, const AnsiString& path) {
  // Each value goes to its own key under path; modified_ is cleared only after the last write, so
  // a write that throws leaves the record marked modified.
  store.WriteInteger(Key(path, "TypeCablage"), typeCablage_);
  store.WriteInteger(Key(path, "TPPrimaire"), tpPrimaire_);
  store.WriteInteger(Key(path, "TPSecondaire"), tpSecondaire_);
  store.WriteInteger(Key(path, "TCPrimaire"), tcPrimaire_);
  store.WriteInteger(Key(path, "TCSecondaire"), tcSecondaire_);
  store.WriteInteger(Key(path, "FrqReseau"), frqReseau_);
  store.WriteInteger(Key(path, "SchBranchement"), schBranchement_);
  store.WriteBoolean(Key(path, "FlagRc3"), flagRc3_);
  modified_ = false;
}

void TStrParam::Load(TrsStorage& store, const AnsiString& path) {
  // Reads go into the copy r; an exception from any read leaves *this untouched, and only the
  // final assignment commits the fields together.
  TStrParam r = *this;
  r.flagRc3_ = store.ReadBoolean(Key(path, "FlagRc3"), r.flagRc3_);
  r.frqReseau_ = store.ReadInteger(Key(path, "FrqReseau"), r.frqReseau_);
  r.schBranchement_ = store.ReadInteger(Key(path, "SchBranchement"), r.schBranchement_);
  r.tcPrimaire_ = store.ReadInteger(Key(path, "TCPrimaire"), r.tcPrimaire_);
  r.tcSecondaire_ = store.ReadInteger(Key(path, "TCSecondaire"), r.tcSecondaire_);
  r.tpPrimaire_ = store.ReadInteger(Key(path, "TPPrimaire"), r.tpPrimaire_);
  r.tpSecondaire_ = store.ReadInteger(Key(path, "TPSecondaire"), r.tpSecondaire_);
  r.typeCablage_ = store.ReadInteger(Key(path, "TypeCablage"), r.typeCablage_);
  // Clearing the flag on the copy means the assignment leaves the record unmodified after a load.
  r.modified_ = false;
  *this = r;
}

void TStrDescription::Save(TrsStorage& store, const AnsiString& path) {
  store.WriteInteger(Key(path, "LimitationFreqReseau"), limitationFreqReseau_);
  store.WriteString(Key(path, "NumeroAppareil"), numeroAppareil_);
  store.WriteInteger(Key(path, "CarteAlim"), carteAlim_);
  store.WriteString(Key(path, "VersionFirmware"), versionFirmware_);
  store.WriteInteger(Key(path, "Model"), model_);
  store.WriteInteger(Key(path, "OutputType"), outputType_);
  modified_ = false;
}

void TStrDescription::Load(TrsStorage& store, const AnsiString& path) {
  TStrDescription r = *this;
  r.carteAlim_ = store.ReadInteger(Key(path, "CarteAlim"), r.carteAlim_);
  // The limitation goes through ReadLimitation, so a file value outside 0-3 loads as 0 instead of
  // being kept.
  r.limitationFreqReseau_ = ReadLimitation(store, Key(path, "LimitationFreqReseau"), r.limitationFreqReseau_);
  r.model_ = store.ReadInteger(Key(path, "Model"), r.model_);
  // Strings get no check here: whatever text the store returns is taken.
  r.numeroAppareil_ = store.ReadString(Key(path, "NumeroAppareil"), r.numeroAppareil_);
  r.outputType_ = store.ReadInteger(Key(path, "OutputType"), r.outputType_);
  r.versionFirmware_ = store.ReadString(Key(path, "VersionFirmware"), r.versionFirmware_);
  r.modified_ = false;
  *this = r;
}

void TStrCommRS485::Save(TrsStorage& store, const AnsiString& path) {
  store.WriteInteger(Key(path, "Adresse"), adresse_);
  store.WriteInteger(Key(path, "Vitesse"), vitesse_);
  store.WriteInteger(Key(path, "Parite"), parite_);
  store.WriteInteger(Key(path, "NumbStopBit"), numbStopBit_);
  store.WriteInteger(Key(path, "TpsReponse"), tpsReponse_);
  modified_ = false;
}

void TStrCommRS485::Load(TrsStorage& store, const AnsiString& path) {
  TStrCommRS485 r = *this;
  // Integers are taken without range checks; a baud or parity value that is not in the catalogue
  // stays as read.
  r.adresse_ = store.ReadInteger(Key(path, "Adresse"), r.adresse_);
  r.numbStopBit_ = store.ReadInteger(Key(path, "NumbStopBit"), r.numbStopBit_);
  r.parite_ = store.ReadInteger(Key(path, "Parite"), r.parite_);
  r.tpsReponse_ = store.ReadInteger(Key(path, "TpsReponse"), r.tpsReponse_);
  r.vitesse_ = store.ReadInteger(Key(path, "Vitesse"), r.vitesse_);
  r.modified_ = false;
  *this = r;
}

void TStrCommEthernet::Save(TrsStorage& store, const AnsiString& path) {
  store.WriteString(Key(path, "AdrIP"), adrIP_);
  store.WriteString(Key(path, "Masque"), masque_);
  store.WriteString(Key(path, "AdrPass"), adrPass_);
  store.WriteInteger(Key(path, "PortEcoute"), portEcoute_);
  modified_ = false;
}

void TStrCommEthernet::Load(TrsStorage& store, const AnsiString& path) {
  TStrCommEthernet r = *this;
  r.adrIP_ = store.ReadString(Key(path, "AdrIP"), r.adrIP_);
  r.adrPass_ = store.ReadString(Key(path, "AdrPass"), r.adrPass_);
  r.masque_ = store.ReadString(Key(path, "Masque"), r.masque_);
  r.portEcoute_ = store.ReadInteger(Key(path, "PortEcoute"), r.portEcoute_);
  r.modified_ = false;
  *this = r;
}

void TStrComm::Save(TrsStorage& store, const AnsiString& path) {
  // Removes a key stored at the record's own path; the sections of an earlier save stay in the tree.
  store.KeyDelete(path);
  // TypeComm is always written; a card section is written only for RS485 or Ethernet, so for
  // kCommCardNone or any other value the record gets neither.
  store.WriteInteger(Key(path, "TypeComm"), typeComm_);
  if (typeComm_ == kCommCardRS485) RS485.Save(store, Key(path, "RS485"));
  if (typeComm_ == kCommCardEthernet) Ethernet.Save(store, Key(path, "Ethernet"));
  modified_ = false;
}

void TStrComm::Load(TrsStorage& store, const AnsiString& path) {
  TStrComm r = *this;
  // Both cards are reset first, so the card that TypeComm does not select comes back at its reset
  // values, not with what the record held before.
  r.RS485.Reset();
  r.Ethernet.Reset();
  r.typeComm_ = store.ReadInteger(Key(path, "TypeComm"), r.typeComm_);
  // Each card's Load commits its own copy, but if it throws, the exception leaves this outer Load
  // before its assignment, so *this stays as it was.
  if (r.typeComm_ == kCommCardRS485) r.RS485.Load(store, Key(path, "RS485"));
  if (r.typeComm_ == kCommCardEthernet) r.Ethernet.Load(store, Key(path, "Ethernet"));
  r.modified_ = false;
  *this = r;
}

void TStrVoieX::Save(TrsStorage& store, const AnsiString& path) {
  store.WriteInteger(Key(path, "Grandeur"), grandeur_);
  store.WriteInteger(Key(path, "TpsReponse"), tpsReponse_);
  store.WriteInteger(Key(path, "FctTransfert"), fctTransfert_);
  // The measure limits are floats, each beside an integer prefix word under its Quad key; the
  // output limits have no prefix word.
  store.WriteFloat(Key(path, "EtendueMesureMin"), etendueMesureMin_);
  store.WriteInteger(Key(path, "EtendueMesureMinQuad"), etendueMesureMinQuad_);
  store.WriteFloat(Key(path, "EtendueMesureCass"), etendueMesureCass_);
  store.WriteInteger(Key(path, "EtendueMesureCassQuad"), etendueMesureCassQuad_);
  store.WriteFloat(Key(path, "EtendueMesureMax"), etendueMesureMax_);
  store.WriteInteger(Key(path, "EtendueMesureMaxQuad"), etendueMesureMaxQuad_);
  store.WriteFloat(Key(path, "EtendueSortieMin"), etendueSortieMin_);
  store.WriteFloat(Key(path, "EtendueSortieCass"), etendueSortieCass_);
  store.WriteFloat(Key(path, "EtendueSortieMax"), etendueSortieMax_);
  store.WriteInteger(Key(path, "DepassementMin"), depassementMin_);
  store.WriteInteger(Key(path, "DepassementMax"), depassementMax_);
  modified_ = false;
}

void TStrVoieX::Load(TrsStorage& store, const AnsiString& path) {
  TStrVoieX r = *this;
  // Floats go through ReadSingle, so an unusable stored value keeps the field; integers, the
  // prefix words included, are taken as read.
  r.depassementMax_ = store.ReadInteger(Key(path, "DepassementMax"), r.depassementMax_);
  r.depassementMin_ = store.ReadInteger(Key(path, "DepassementMin"), r.depassementMin_);
  r.etendueMesureCass_ = ReadSingle(store, Key(path, "EtendueMesureCass"), r.etendueMesureCass_);
  r.etendueMesureCassQuad_ = store.ReadInteger(Key(path, "EtendueMesureCassQuad"), r.etendueMesureCassQuad_);
  r.etendueMesureMax_ = ReadSingle(store, Key(path, "EtendueMesureMax"), r.etendueMesureMax_);
  r.etendueMesureMaxQuad_ = store.ReadInteger(Key(path, "EtendueMesureMaxQuad"), r.etendueMesureMaxQuad_);
  r.etendueMesureMin_ = ReadSingle(store, Key(path, "EtendueMesureMin"), r.etendueMesureMin_);
  r.etendueMesureMinQuad_ = store.ReadInteger(Key(path, "EtendueMesureMinQuad"), r.etendueMesureMinQuad_);
  r.etendueSortieCass_ = ReadSingle(store, Key(path, "EtendueSortieCass"), r.etendueSortieCass_);
  r.etendueSortieMax_ = ReadSingle(store, Key(path, "EtendueSortieMax"), r.etendueSortieMax_);
  r.etendueSortieMin_ = ReadSingle(store, Key(path, "EtendueSortieMin"), r.etendueSortieMin_);
  r.fctTransfert_ = store.ReadInteger(Key(path, "FctTransfert"), r.fctTransfert_);
  r.grandeur_ = store.ReadInteger(Key(path, "Grandeur"), r.grandeur_);
  r.tpsReponse_ = store.ReadInteger(Key(path, "TpsReponse"), r.tpsReponse_);
  r.modified_ = false;
  *this = r;
}

void TStrCfgIhm::Save(TrsStorage& store, const AnsiString& path) {
  // Sections are Param, Description, Comm, then one per channel; each sub-record clears its own
  // modified_, and this Save touches no flag of its own.
  Param.Save(store, Key(path, "Param"));
  Description.Save(store, Key(path, "Description"));
  Comm.Save(store, Key(path, "Comm"));
  for (int i = 0; i < kChannelCount; ++i) Voies[static_cast<size_t>(i)].Save(store, Key(path, kChannelSections[i]));
}

void TStrCfgIhm::Load(TrsStorage& store, const AnsiString& path) {
  TStrCfgIhm loaded;  // keys missing from the store keep these defaults
  loaded.Param.Load(store, Key(path, "Param"));
  loaded.Description.Load(store, Key(path, "Description"));
  loaded.Comm.Load(store, Key(path, "Comm"));
  // Every part loads into the fresh object, so an exception from any of them leaves *this as it
  // was; unlike the part Loads, a key missing from the store gives a default-constructed value,
  // not the record's current one.
  for (int i = 0; i < kChannelCount; ++i)
    loaded.Voies[static_cast<size_t>(i)].Load(store, Key(path, kChannelSections[i]));
  *this = loaded;
}

}  // namespace ovr

/*
 * The setters of the three communication records all go through AssignField, so only a real change
 * raises a record's flag. Each Reset copies the fields of a default-constructed record back
 * through those setters, so a reset counts as a modification when any value differed.
 */
#include "model/TStrComm.h"

#include "model/RecordField.h"

namespace ovr {

void TStrCommRS485::SetAdresse(int32_t value) { AssignField(adresse_, value, modified_); }
void TStrCommRS485::SetVitesse(BaudRateId value) { AssignField(vitesse_, value, modified_); }
void TStrCommRS485::SetParite(ParityId value) { AssignField(parite_, value, modified_); }
void TStrCommRS485::SetNumbStopBit(int32_t value) { AssignField(numbStopBit_, value, modified_); }
void TStrCommRS485::SetTpsReponse(int32_t value) { AssignField(tpsReponse_, value, modified_); }

void TStrCommRS485::Reset() {
  const TStrCommRS485 defaults;
  SetAdresse(defaults.adresse_);
  SetVitesse(defaults.vitesse_);
  SetParite(defaults.parite_);
  SetNumbStopBit(defaults.numbStopBit_);
  SetTpsReponse(defaults.tpsReponse_);
}

void TStrCommEthernet::SetAdrIP(const AnsiString& value) { AssignField(adrIP_, value, modified_); }
void TStrCommEthernet::SetMasque(const AnsiString& value) { AssignField(masque_, value, modified_); }
void TStrCommEthernet::SetAdrPass(const AnsiString& value) { AssignField(adrPass_, value, modified_); }
void TStrCommEthernet::SetPortEcoute(int32_t value) { AssignField(portEcoute_, value, modified_); }

void TStrCommEthernet::Reset() {
  const TStrCommEthernet defaults;
  SetAdrIP(defaults.adrIP_);
  SetMasque(defaults.masque_);
  SetAdrPass(defaults.adrPass_);
  SetPortEcoute(defaults.portEcoute_);
}

void TStrComm::SetTypeComm(CommCardId value) {
  if (value != kCommCardNone && value != kCommCardEthernet && value != kCommCardRS485) return;
  AssignField(typeComm_, value, modified_);
}

void TStrComm::Reset() {
  // Assigned directly, bypassing SetTypeComm, so resetting the card type never raises the flag;
  // the parts' own Reset calls still may raise theirs.
  typeComm_ = TStrComm().typeComm_;
  commCardFault_ = false;
  RS485.Reset();
  Ethernet.Reset();
}

bool TStrComm::IsModified() const {
  if (modified_) return true;
  // Only the part in use counts: edits to the Ethernet settings of an RS485 record do not make the
  // record modified.
  if (typeComm_ == kCommCardRS485) return RS485.Modified();
  if (typeComm_ == kCommCardEthernet) return Ethernet.Modified();
  return false;
}

}  // namespace ovr

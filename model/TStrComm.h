#pragma once
// Communication card part of a configuration: which card the device carries and the settings of its RS485 or
// Ethernet card.
#include <cstdint>

#include "model/CatalogueIds.h"
#include "platform/AnsiString.h"

namespace ovr {

class TrsStorage;

class TStrCommRS485 {
 public:
  TStrCommRS485() = default;

  int32_t Adresse() const { return adresse_; }  // slave address on the bus
  BaudRateId Vitesse() const { return vitesse_; }
  ParityId Parite() const { return parite_; }
  int32_t NumbStopBit() const { return numbStopBit_; }  // 0 one stop bit, 1 two
  int32_t TpsReponse() const { return tpsReponse_; }    // response delay of the device, ms
  bool Modified() const { return modified_; }

  void SetAdresse(int32_t value);
  void SetVitesse(BaudRateId value);
  void SetParite(ParityId value);
  void SetNumbStopBit(int32_t value);
  void SetTpsReponse(int32_t value);

  void Reset();
  void Save(TrsStorage& store, const AnsiString& path);
  void Load(TrsStorage& store, const AnsiString& path);

 private:
  int32_t adresse_ = 1;
  BaudRateId vitesse_ = kBaud115200;
  ParityId parite_ = kParityEven;
  int32_t numbStopBit_ = 0;
  int32_t tpsReponse_ = 100;
  bool modified_ = false;
};

class TStrCommEthernet {
 public:
  TStrCommEthernet() = default;

  const AnsiString& AdrIP() const { return adrIP_; }      // dotted
  const AnsiString& Masque() const { return masque_; }    // subnet mask, dotted
  const AnsiString& AdrPass() const { return adrPass_; }  // gateway, dotted
  int32_t PortEcoute() const { return portEcoute_; }      // listening TCP port
  bool Modified() const { return modified_; }

  void SetAdrIP(const AnsiString& value);
  void SetMasque(const AnsiString& value);
  void SetAdrPass(const AnsiString& value);
  void SetPortEcoute(int32_t value);

  void Reset();
  void Save(TrsStorage& store, const AnsiString& path);
  void Load(TrsStorage& store, const AnsiString& path);

 private:
  AnsiString adrIP_ = "192.168.0.1";
  AnsiString masque_ = "255.255.0.0";
  AnsiString adrPass_ = "0.0.0.0";
  int32_t portEcoute_ = 502;
  bool modified_ = false;
};

class TStrComm {
 public:
  TStrComm() = default;

  // The card whose settings the record holds: 4050 none, 4051 Ethernet, 4052 RS485.
  CommCardId TypeComm() const { return typeComm_; }
  bool Modified() const { return modified_; }
  // Set by the device read when the card the device reports is not the one its model calls for; never saved.
  bool CommCardFault() const { return commCardFault_; }

  // Values other than 4050, 4051 and 4052 are ignored.
  void SetTypeComm(CommCardId value);
  void SetCommCardFault(bool value) { commCardFault_ = value; }

  // TypeComm 4052 and no card fault (without raising Modified), then the defaults of both parts.
  void Reset();
  // Own flag, or that of the part TypeComm names.
  bool IsModified() const;

  // Writes TypeComm and the part it names (RS485 or Ethernet) and clears Modified.
  void Save(TrsStorage& store, const AnsiString& path);
  // Resets both parts, reads TypeComm (unchecked) and the part it names, and clears Modified.
  void Load(TrsStorage& store, const AnsiString& path);

  TStrCommRS485 RS485;
  TStrCommEthernet Ethernet;

 private:
  CommCardId typeComm_ = kCommCardRS485;
  bool modified_ = false;
  bool commCardFault_ = false;
};

}  // namespace ovr

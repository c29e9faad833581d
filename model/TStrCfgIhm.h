#pragma once
// The configuration being edited: metrology, description, communication card and four analog output channels.
#include <array>

#include "model/TStrComm.h"
#include "model/TStrDescription.h"
#include "model/TStrParam.h"
#include "model/TStrVoieX.h"
#include "platform/AnsiString.h"

namespace ovr {

class TrsStorage;

class TStrCfgIhm {
 public:
  static constexpr int kChannelCount = 4;

  TStrCfgIhm() = default;

  // Resets metrology, description and communication through their setters, then Init of every channel with
  // the description's output range. No flag is cleared.
  void Reset();
  bool IsModified() const;
  // Channel 0-3 (channel 1 is index 0); null for any other index.
  TStrVoieX* GetVoie(int index);
  const TStrVoieX* GetVoie(int index) const;

  // Saves every record below path + "\Param", "\Description", "\Comm", "\Channel1" ... "\Channel4".
  void Save(TrsStorage& store, const AnsiString& path);
  // Loads a whole configuration from below the path: keys missing from the store take their defaults. The
  // configuration is replaced only when the whole load succeeded; when the store raises an error, the
  // configuration and its modified flags stay as they were.
  void Load(TrsStorage& store, const AnsiString& path);

  TStrParam Param;
  TStrDescription Description;
  TStrComm Comm;
  std::array<TStrVoieX, kChannelCount> Voies;
};

}  // namespace ovr

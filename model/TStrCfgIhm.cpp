/*
 * Groups the configuration's parts and hands modified state and reset to each part. The channels
 * take their output defaults from the description.
 */
#include "model/TStrCfgIhm.h"

namespace ovr {

void TStrCfgIhm::Reset() {
  Param.Reset();
  Description.Reset();
  Comm.Reset();
  // Runs after Description.Reset, so the channels get the output range as reset.
  for (auto& voie : Voies) voie.Init(Description.OutputType());
}

bool TStrCfgIhm::IsModified() const {
  if (Param.Modified() || Description.Modified() || Comm.IsModified()) return true;
  for (const auto& voie : Voies)
    if (voie.Modified()) return true;
  return false;
}

TStrVoieX* TStrCfgIhm::GetVoie(int index) {
  return index >= 0 && index < kChannelCount ? &Voies[static_cast<size_t>(index)] : nullptr;
}

const TStrVoieX* TStrCfgIhm::GetVoie(int index) const {
  return index >= 0 && index < kChannelCount ? &Voies[static_cast<size_t>(index)] : nullptr;
}

}  // namespace ovr

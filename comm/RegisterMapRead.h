#pragma once
// The one way every register image is read: reset, one read of the whole block, then decode on success.
// A failed read leaves the image in its reset state, never half filled.
#include <array>
#include <cstdint>

#include "comm/TCommBase.h"

namespace ovr {

// Map needs: Reset(), Decode(const uint16_t*), bool Valid, static WordCount.
template <class Map>
TResultCode ReadRegisterImage(Map& map, TCommBase& link, uint16_t first) {
  map.Reset();
  std::array<uint16_t, Map::WordCount> words{};
  const TResultCode result = link.ReadRegisters(first, Map::WordCount, words.data());
  if (result != 0) return result;
  map.Decode(words.data());
  map.Valid = true;
  return 0;
}

}  // namespace ovr

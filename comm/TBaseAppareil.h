#pragma once
// The part of a device object that every kind of device shares: its identification image.
#include "comm/TBaseRegisterMap.h"

namespace ovr {

class TBaseAppareil {
 public:
  TBaseRegisterMap IdentMap;
};

}  // namespace ovr

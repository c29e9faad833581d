#pragma once
// The optical head: a serial link whose port holds DTR and RTS on instead of leaving them to the driver.
#include "comm/TCommRS485.h"

namespace ovr {

class TCommIR : public TCommRS485 {
 public:
  using TCommRS485::TCommRS485;

 protected:
  SerialLineSettings LineSettings() const override;
};

}  // namespace ovr

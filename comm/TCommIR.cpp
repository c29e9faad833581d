/*
 * Takes the RS485 line settings and switches only DTR and RTS holding on.
 */
#include "comm/TCommIR.h"

namespace ovr {

SerialLineSettings TCommIR::LineSettings() const {
  SerialLineSettings s = TCommRS485::LineSettings();
  s.holdDtrRts = true;
  return s;
}

}  // namespace ovr

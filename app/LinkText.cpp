/*
 * Picks the PC link's status text: the none text without settings or a defined link, otherwise the
 * optical, RS485 or Ethernet text for types 1, 2 and 3.
 */
#include "app/LinkText.h"

#include "comm/LinkTexts.h"
#include "model/ResString.h"

namespace ovr {

AnsiString LinkText(int commType, const TConfigCommBase* s, bool defined) {
  if (!s || !defined) return LoadResString(kTextLinkNone);
  switch (commType) {
    case 1: return OpticalLinkText(*s);
    case 2: return RS485LinkText(*s);
    case 3: return EthernetLinkText(*s);
    default: return LoadResString(kTextLinkNone);
  }
}

}  // namespace ovr

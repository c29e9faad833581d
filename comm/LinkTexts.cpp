/*
 * Builds each link name from a string-table name and the settings object's fields as they are at
 * the time of the call.
 */
#include "comm/LinkTexts.h"

#include "comm/TConfigCommBase.h"
#include "model/CommValues.h"
#include "model/ResString.h"
#include "platform/NumberText.h"

namespace ovr {

AnsiString OpticalLinkText(const TConfigCommBase& s) {
  return LoadResString(kTextLinkOptical) + " [" + s.PortName + ":]";
}

AnsiString RS485LinkText(const TConfigCommBase& s) {
  // Any stop-bits byte other than 2 shows as 1. Example: the settings byte 0 shows "1".
  const int stop = s.StopBits == 2 ? 2 : 1;
  return LoadResString(kTextLinkRS485) + " [" + s.PortName + ":" + IntToStr(s.BaudRate) + "," +
         LoadResString(ParityCodeToId(s.Parity)) + "," + IntToStr(stop) + "] @" + IntToStr(s.AdrEsc);
}

AnsiString EthernetLinkText(const TConfigCommBase& s, const AnsiString& macText) {
  AnsiString text = LoadResString(kTextLinkEthernet) + " [" + s.IpAdr + " - " + IntToStr(s.Port) + "]";
  if (!macText.empty()) text += " - [" + macText + "]";
  return text;
}

}  // namespace ovr

#include "app/LinkText.h"

#include "comm/TConfigCommBase.h"
#include "model/CommValues.h"
#include "model/ResString.h"
#include "platform/NumberText.h"

namespace ovr {

AnsiString LinkText(int commType, const TConfigCommBase* s, bool defined) {
  if (!s || !defined) return LoadResString(95);
  switch (commType) {
    case 1: return LoadResString(98) + " [" + s->PortName + ":]";
    case 2: {
      const int stop = s->StopBits == 2 ? 2 : 1;
      return LoadResString(97) + " [" + s->PortName + ":" + IntToStr(s->BaudRate) + "," +
             LoadResString(ParityCodeToId(s->Parity)) + "," + IntToStr(stop) + "] @" + IntToStr(s->AdrEsc);
    }
    case 3: return LoadResString(96) + " [" + s->IpAdr + " - " + IntToStr(s->Port) + "]";
    default: return LoadResString(95);
  }
}

}  // namespace ovr

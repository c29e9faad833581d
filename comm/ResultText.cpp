/*
 * Looks up a result code's text; a code outside 0 to 38 gets an empty string and no lookup is
 * made.
 */
#include "comm/ResultCode.h"
#include "model/ResString.h"

namespace ovr {

AnsiString ResultText(TResultCode code) {
  if (code < 0 || code > rc::Last) return AnsiString();
  return LoadResString(ResultTextId(code));
}

}  // namespace ovr

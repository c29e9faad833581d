// The launchers of the live views and diagnostics: each asks question #80 first when the configuration may
// differ from the device's, then opens its window on the current link and device.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "views/TFrmDiagIn.h"
#include "views/TFrmGalva.h"

namespace ovr {

void TForm1::ActionProdDiagInExecute() {
  if (!ConfirmProductOutOfDate() || !FrmDiagIn) return;
  FrmDiagIn->Execute(Link.get(), &Device, &ImageList1);
}

void TForm1::ActionProdVisuGalvaExecute() {
  if (!ConfirmProductOutOfDate() || !FrmGalva) return;
  FrmGalva->Execute(Link.get(), &Device, &ImageList1);
}

}  // namespace ovr

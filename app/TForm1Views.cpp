// The launchers of the live views and diagnostics: each asks question #80 first when the configuration may
// differ from the device's, then opens its window on the current link, the device object and the main window's
// image list.
#include "app/Forms.h"
#include "app/TForm1.h"
#include "views/TDiagForm.h"
#include "views/TFrmDiagIn.h"
#include "views/TFrmFresnel.h"
#include "views/TFrmGalva.h"
#include "views/TFrmInst.h"

namespace ovr {

void TForm1::ActionProdVisuInstExecute() {
  if (!ConfirmProductOutOfDate() || !FrmInst) return;
  FrmInst->Execute(Link.get(), &Device, &ImageList1);
}

void TForm1::ActionProdDiagInExecute() {
  if (!ConfirmProductOutOfDate() || !FrmDiagIn) return;
  FrmDiagIn->Execute(Link.get(), &Device, &ImageList1);
}

void TForm1::ActionProdDiagOutExecute() {
  if (!ConfirmProductOutOfDate() || !DiagForm) return;
  DiagForm->Execute(Link.get(), &Device, &ImageList1);
}

void TForm1::ActionProdDiagFresnelExecute() {
  if (!ConfirmProductOutOfDate() || !FrmFresnel) return;
  FrmFresnel->Execute(Link.get(), &Device, &ImageList1);
}

void TForm1::ActionProdVisuGalvaExecute() {
  if (!ConfirmProductOutOfDate() || !FrmGalva) return;
  FrmGalva->Execute(Link.get(), &Device, &ImageList1);
}

}  // namespace ovr

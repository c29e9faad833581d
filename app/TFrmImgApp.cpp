/*
 * Builds the picture store: the program picture is decoded once here, and each diagram id is
 * passed to the wiring-diagram lookup.
 */
#include "app/TFrmImgApp.h"

#include "resources/ProgramPicture.h"
#include "resources/WiringDiagram.h"

namespace ovr {

TFrmImgApp::TFrmImgApp(QWidget* parent) : QDialog(parent), ImagePrg(LoadProgramPicture()) {
  setObjectName("FrmImgApp");
}

const QImage* TFrmImgApp::GetSchemaPicture(int diagramId) const { return WiringDiagramPicture(diagramId); }

}  // namespace ovr

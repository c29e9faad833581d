/*
 * Shows the picture of one wiring diagram in a fixed-size modal dialog. load fetches the picture
 * for the diagram id from the image form, and clicking either the picture or Valider closes the
 * dialog.
 */
#include "app/TFormImageSchema.h"

#include <QPushButton>

#include "app/FormFont.h"
#include "app/Forms.h"
#include "app/TFrmImgApp.h"
#include "app/TImage.h"

namespace ovr {

TFormImageSchema::TFormImageSchema(QWidget* parent) : QDialog(parent) {
  setObjectName("FormImageSchema");
  setWindowTitle(QString::fromUtf8("Schéma de branchement"));
  ApplyFormFont(this);
  setFixedSize(327, 369);
  ImgSchema = new TImage(this);
  ImgSchema->setObjectName("ImgSchema");
  ImgSchema->setGeometry(1, 0, 325, 325);
  ImgSchema->SetProportional(true);
  connect(ImgSchema, &TImage::clicked, this, &QDialog::accept);
  BitBtnValider = new QPushButton("Valider", this);
  BitBtnValider->setObjectName("BitBtnValider");
  BitBtnValider->setGeometry(126, 335, 75, 25);
  BitBtnValider->setDefault(true);
  connect(BitBtnValider, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormImageSchema::load(int diagramId) {
  const QImage* picture = FrmImgApp ? FrmImgApp->GetSchemaPicture(diagramId) : nullptr;
  // Without the image form, or without a picture for that id, an empty image is set, so the
  // previous diagram is never left on show.
  ImgSchema->SetPicture(picture ? *picture : QImage());
}

void TFormImageSchema::ShowSchema(int diagramId) {
  load(diagramId);
  exec();
}

}  // namespace ovr

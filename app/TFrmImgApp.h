#pragma once
// The hidden picture store: the program picture and the 53 wiring-diagram pictures, handed out by id.
#include <QDialog>
#include <QImage>

namespace ovr {

class TFrmImgApp : public QDialog {
  Q_OBJECT

 public:
  explicit TFrmImgApp(QWidget* parent = nullptr);

  // The program picture (the JPEG decoded at construction).
  const QImage& GetAppPicture() const { return ImagePrg; }
  // The picture of diagram 3001 .. 3053 (3001 is WD01); none for any other id. The store keeps it.
  const QImage* GetSchemaPicture(int diagramId) const;

 private:
  QImage ImagePrg;
};

}  // namespace ovr

#pragma once
// The wiring-diagram window: the picture of one diagram, shown modally.
#include <QDialog>

class QPushButton;

namespace ovr {

class TImage;

class TFormImageSchema : public QDialog {
  Q_OBJECT

 public:
  explicit TFormImageSchema(QWidget* parent = nullptr);

  // Shows the picture of the diagram (an empty picture for an id without one) modally.
  void ShowSchema(int diagramId);
  void load(int diagramId);

  TImage* ImgSchema;
  QPushButton* BitBtnValider;
};

}  // namespace ovr

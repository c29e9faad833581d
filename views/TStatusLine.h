#pragma once
// The status line of a device window: panel 0 draws the status icon from the main window's image list, panel 1
// shows the status text. The status convention is the main window's (kinds, icons, busy animation); every change
// repaints the line at once, so that it shows while the window waits for the device.
#include <QString>
#include <QWidget>

namespace ovr {

class ImageList;

class TStatusLine : public QWidget {
  Q_OBJECT

 public:
  // `iconPanelWidth`: the width of panel 0.
  explicit TStatusLine(int iconPanelWidth, QWidget* parent = nullptr);

  void SetImages(const ImageList* images) { images_ = images; }
  // The icon and text of a status kind (TStatusKind); `code` is the result code of an error.
  void SetStatus(int kind, int code);
  // Step n of the busy animation.
  void StepAnimation(int step);
  // A text of the window's own (the icon stays).
  void SetText(const QString& text);

  int IconIndex() const { return iconIndex_; }
  void SetIconIndex(int index);
  QString Text() const { return text_; }
  QRect PanelRect(int panel) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const ImageList* images_ = nullptr;
  int iconPanelWidth_;
  int iconIndex_ = -1;
  QString text_;
};

}  // namespace ovr

#pragma once
// The status line of a device dialog: panel 0 (22 wide) shows the status icon, drawn from the main window's
// image list, panel 1 the status text. It follows the main window's convention for the status kinds and the
// busy animation, and repaints at once, so that the state shows while a device exchange blocks the window.
// A dialog may give the text panel a fixed width: a third panel then takes the rest of the bar.
#include <QString>
#include <QWidget>

class QPainter;

namespace ovr {

class ImageList;

class TDeviceStatusBar : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kIconPanelWidth = 22;

  explicit TDeviceStatusBar(QWidget* parent = nullptr);

  // The list the icons come from; not owned (none draws no icon).
  void SetImages(const ImageList* images) { images_ = images; }
  const ImageList* Images() const { return images_; }

  // Kind (TStatusKind) and result code: the icon and the text of the status; repaints at once.
  void SetStatus(int kind, int code);
  // Step n of the busy animation; repaints at once.
  void StepAnimation(int n);
  // A text of the dialog's own in the text panel (the icon stays); repaints at once.
  void SetText(const QString& text);

  // A fixed width of the text panel (panel 1) and a third panel after it; 0 (the default): no third panel.
  void SetTextPanelWidth(int width);
  // The text of the third panel; repaints at once.
  void SetExtraText(const QString& text);
  QString ExtraText() const { return extra_; }

  int IconIndex() const { return icon_; }
  QString Text() const { return text_; }
  QRect PanelRect(int panel) const;
  // Panel 0 only: the icon at the rectangle's left + 1, top + 1 when its index lies in the image list.
  void DrawPanel(QPainter& painter, int panel, const QRect& rect) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const ImageList* images_ = nullptr;
  int icon_ = -1;
  QString text_;
  int textWidth_ = 0;
  QString extra_;
};

}  // namespace ovr

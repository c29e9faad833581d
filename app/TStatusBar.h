#pragma once
// The main window's status bar: four panels of fixed widths; panel 1 is drawn by its owner (the status icon).
#include <QStatusBar>
#include <QString>
#include <array>
#include <functional>

namespace ovr {

class TStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  static constexpr int kPanelCount = 4;
  static constexpr std::array<int, kPanelCount> kPanelWidths = {250, 22, 300, 50};

  explicit TStatusBar(QWidget* parent = nullptr);

  QString PanelText(int panel) const;
  void SetPanelText(int panel, const QString& text);
  QRect PanelRect(int panel) const;

  // Draws an owner-drawn panel: (painter, panel, rectangle).
  std::function<void(QPainter&, int, const QRect&)> OnDrawPanel;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<QString, kPanelCount> texts_;
};

}  // namespace ovr

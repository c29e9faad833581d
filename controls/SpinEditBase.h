#pragma once
// The frame shared by the integer and the decimal spin edit: a single-line text field with the up/down button
// pair at its right edge, the text filter that runs on every change of the text, the routing of keys, the
// selection on focus, the check on leaving and the minimum height.
#include <QLineEdit>

namespace ovr {

class SpinButtons;

class SpinEditBase : public QLineEdit {
  Q_OBJECT

 public:
  explicit SpinEditBase(QWidget* parent = nullptr);

  // false: the text cannot be typed, only stepped.
  bool EditorEnabled() const { return editorEnabled_; }
  void SetEditorEnabled(bool enabled) { editorEnabled_ = enabled; }
  // true: the whole text is selected when the field gets the focus from the keyboard or the program.
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool autoSelect) { autoSelect_ = autoSelect; }
  SpinButtons* Button() const { return button_; }

  // Replaces the text. The text filter and OnChange follow every change, even while the field's signals are
  // blocked (then OnChange itself stays silent).
  void SetText(const QString& text);
  void setText(const QString& text) { SetText(text); }

  int GetMinHeight() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Whether a typed character may reach the text (Windows-1252 byte; control characters are below 32).
  virtual bool IsValidChar(char c) const = 0;

 public slots:
  virtual void UpClick() = 0;
  virtual void DownClick() = 0;

 signals:
  // After every change of the text, once the filter has run.
  void OnChange(QObject* sender);

 protected:
  // The text the filter keeps.
  virtual QString FilterText(const QString& text) const = 0;
  // Called after OnChange for every change of the text.
  virtual void TextChanged() {}
  // A key pressed down; true when the control used it up. The arrow keys that it leaves step up and down.
  virtual bool KeyDown(QKeyEvent*) { return false; }
  // The character a key types; may replace it; false discards it.
  virtual bool KeyPress(char& c) = 0;
  // The focus moved to another control of the window.
  virtual void FocusLeft() = 0;

  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  static bool IsWindowFocusChange(Qt::FocusReason reason);
  void OnEditChange();
  void LayoutButton();

  SpinButtons* button_ = nullptr;
  bool editorEnabled_ = true;
  bool autoSelect_ = true;
  bool filtering_ = false;
  bool returning_ = false;  // the focus went to another window or a popup menu
};

}  // namespace ovr

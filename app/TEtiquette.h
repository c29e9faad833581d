#pragma once
// The device label: the printer offsets of the sheet (kept in the program INI file), the user's reference text,
// and the drawing of the sheet on any painter (printer, PDF, preview).
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "platform/AnsiString.h"

class QImage;
class QPainter;

namespace ovr {

class IniFile;
class TStrCfgIhm;

class TEtiquette {
 public:
  TEtiquette();

  float XOffset = 0.0f;  // mm
  float YOffset = 0.0f;  // mm
  AnsiString SectionName = "Sticker";
  QString UserText;      // the reference text, one line a line
  // Where the wiring diagrams' pictures come from (the program's picture store unless replaced).
  std::function<const QImage*(int diagram)> SchemaPicture;

  // Writes the offsets ("XOffset", "YOffset") when the section name is not empty.
  void Save(IniFile& ini) const;
  // Reads them back, each with its current value as default; a value that is not a number or lies off the
  // sheet is not taken.
  void Load(IniFile& ini);
  // Draws the sheet on the painter's device: the preview at its reduced scale and without the reference box.
  void Draw(QPainter& painter, const TStrCfgIhm* config, bool preview, const std::string& fileName) const;
};

// The lines of a memo's text as the memo counts them: a line break at the end begins no line ("abc" and a
// line break is one line), an empty text has none.
QStringList MemoLines(const QString& text);

}  // namespace ovr

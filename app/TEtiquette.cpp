/*
 * Keeps the label sheet's offsets in an INI section and draws the sheet. Draw gathers the
 * configuration, the file name as title, the offsets, the wiring diagram's picture and the user's
 * lines into a LabelSheet. It lays the sheet out for the painter's device, then paints it.
 */
#include "app/TEtiquette.h"

#include <QPainter>
#include <cmath>

#include "app/Forms.h"
#include "app/LabelDrawing.h"
#include "app/TFrmImgApp.h"
#include "model/TStrCfgIhm.h"
#include "platform/IniFile.h"
#include "platform/qt/QtText.h"

namespace ovr {

namespace {

// An offset beyond the sheet's width cannot be meant; such a value in the INI file keeps the current one.
constexpr double kLargestOffset = 148.5;

float OffsetRead(const IniFile& ini, const AnsiString& section, const char* key, float current) {
  const double value = ini.ReadFloat(section, key, current);
  // A NaN, an infinity or an offset beyond ±148.5 keeps the current value: 200 is refused, -12.5
  // is taken.
  return std::isfinite(value) && std::fabs(value) <= kLargestOffset ? static_cast<float>(value) : current;
}

}  // namespace

TEtiquette::TEtiquette()
    : SchemaPicture([](int diagram) { return FrmImgApp ? FrmImgApp->GetSchemaPicture(diagram) : nullptr; }) {}

void TEtiquette::Save(IniFile& ini) const {
  if (SectionName.empty()) return;
  ini.WriteFloat(SectionName, "XOffset", XOffset);
  ini.WriteFloat(SectionName, "YOffset", YOffset);
}

void TEtiquette::Load(IniFile& ini) {
  if (SectionName.empty()) return;
  XOffset = OffsetRead(ini, SectionName, "XOffset", XOffset);
  YOffset = OffsetRead(ini, SectionName, "YOffset", YOffset);
}

void TEtiquette::Draw(QPainter& painter, const TStrCfgIhm* config, bool preview, const std::string& fileName) const {
  // A painter that is not active on a device draws nothing.
  if (!painter.device()) return;
  LabelSheet sheet;
  sheet.config = config;
  sheet.title = ToQString(fileName);
  sheet.preview = preview;
  sheet.xOffset = XOffset;
  sheet.yOffset = YOffset;
  sheet.schema = config && SchemaPicture ? SchemaPicture(config->Param.SchBranchement()) : nullptr;
  sheet.userLines = MemoLines(UserText);
  PaintLabel(painter, LayoutLabel(sheet, *painter.device()));
}

QStringList MemoLines(const QString& text) {
  if (text.isEmpty()) return {};
  QStringList lines = text.split('\n');
  // Drops the empty piece after a final line break: "a\nb\n" splits into three pieces and keeps
  // two.
  if (text.endsWith('\n')) lines.removeLast();
  return lines;
}

}  // namespace ovr

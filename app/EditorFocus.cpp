/*
 * Maps the object name of a double-clicked display text to the object name of the editor control
 * that edits it. Each editor has its own fixed table, scanned by Lookup; a name missing from a
 * table gives an empty string. Channel names first lose their V1 to V4 suffix and optional H, so
 * one table serves all four channels and both classes.
 */
#include "app/EditorFocus.h"

#include <QRegularExpression>
#include <utility>

namespace ovr {

namespace {

using FocusTable = std::initializer_list<std::pair<const char*, const char*>>;

// A linear scan in which the first match wins; a name absent from the table yields the empty
// string.
QString Lookup(FocusTable table, const QString& name) {
  for (const auto& [text, control] : table)
    if (name == QLatin1String(text)) return QString::fromLatin1(control);
  return {};
}

}  // namespace

QString CommEditorControl(const QString& senderName) {
  return Lookup({{"STIPAdresse", "EIPAdresse"},
                 {"STMasque", "EMasque"},
                 {"STPasserelleAdresse", "EPasserelleAdresse"},
                 {"STEthernetPort", "CSEEthernetPort"},
                 {"STAdresse485", "CSEAdresse485"},
                 {"STVitesse485", "CBVitesse485"},
                 {"STParite485", "CBParite485"},
                 {"STNumbStopBit485", "CBStopBit485"},
                 {"STTpsReponse485", "CSETpsReponse485"}},
                senderName);
}

QString ParamEditorControl(const QString& senderName) {
  return Lookup({{"STTypeCablage", "CBTypeCablage"},
                 {"STTPPrim", "CSETPPrim"},
                 {"STTPSec", "CSETPSec"},
                 {"STTCPrim", "CSETCPrim"},
                 {"STTCSec", "CSETCSec"},
                 {"STFrqReseau", "CBFrqReseau"},
                 {"STSchBranchement", "CBSchBranchement"},
                 {"ImageRacine3", "CkBRc3"}},
                senderName);
}

QString DescEditorControl(const QString& senderName) {
  return Lookup({{"STModel", "CBModel"}, {"STOutputType", "CBOutputType"}}, senderName);
}

QString ChannelEditorControl(const QString& senderName, bool withoutQuantity) {
  // Checked before the name, so even an unmatched sender opens on the quantity list.
  if (withoutQuantity) return QStringLiteral("CBGrandeur");
  // Static, so the pattern is compiled once. Example: "STClasseV2H" captures "STClasse", which
  // maps to "CBClasse". "STClasseV5" does not match and gives an empty name.
  static const QRegularExpression channelText(QStringLiteral("^(ST[A-Za-z]+)V[1-4]H?$"));
  const QRegularExpressionMatch m = channelText.match(senderName);
  if (!m.hasMatch()) return {};
  return Lookup({{"STGrandeur", "CBGrandeur"},
                 {"STClasse", "CBClasse"},
                 {"STFctTransfert", "CBFctTransfert"},
                 {"STEtendueMesureMin", "CSEFEtendueMesureMin"},
                 {"STEtendueMesureMinQuad", "CBEtendueMesureMinQuad"},
                 {"STEtendueSortieMin", "CSEFMinOut"},
                 {"STEtendueMesureCass", "CSEFEtendueMesureCass"},
                 {"STEtendueMesureCassQuad", "CBEtendueMesureCassQuad"},
                 {"STEtendueSortieCass", "CSEFCassOut"},
                 {"STEtendueMesureMax", "CSEFEtendueMesureMax"},
                 {"STEtendueMesureMaxQuad", "CBEtendueMesureMaxQuad"},
                 {"STEtendueSortieMax", "CSEFMaxOut"},
                 {"STDepassMin", "cseDepassementMin"},
                 {"STDepassMax", "cseDepassementMax"}},
                m.captured(1));
}

}  // namespace ovr

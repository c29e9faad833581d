#pragma once
// Which control of an editor gets the focus when the editor opens from a text of the main window's display:
// the field that edits the text double-clicked. An empty name (any other sender, an action or a group) means
// the editor's cancel button.
#include <QString>

namespace ovr {

QString CommEditorControl(const QString& senderName);
QString ParamEditorControl(const QString& senderName);
QString DescEditorControl(const QString& senderName);
// The texts of a channel group end in V1 .. V4 (the second class in V1H .. V4H). A channel without a quantity
// opens on its quantity list whatever was double-clicked.
QString ChannelEditorControl(const QString& senderName, bool withoutQuantity);

}  // namespace ovr

#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>

class QAbstractButton;
class QWidget;

namespace ButtonStrip {

// Lays the buttons out in the layout of `frame` as the identifier list
// says: a button whose `id` the list holds is shown, in the place of the
// id's first entry; each "|" becomes a separator widget of its own with
// `styleHint` "spacer"; the buttons the list omits are hidden and follow
// the listed ones. Returns the widgets in their new layout order.
QList<QWidget*> arrange(QWidget* frame, const QList<QAbstractButton*>& buttons, const QStringList& ids);

}  // namespace ButtonStrip

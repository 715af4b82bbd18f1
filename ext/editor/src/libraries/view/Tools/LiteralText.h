#pragma once

#include <QtCore/QString>

// A text for a button or menu entry in which an "&" shows as itself
// instead of marking a mnemonic.
inline QString literalText(const QString& text) {
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

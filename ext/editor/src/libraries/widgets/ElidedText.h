#pragma once

#include <QtCore/QString>

class QFontMetrics;

namespace KWidgets {

// The stored form of a full text: wrapped in a left-to-right embedding.
QString embedLeftToRight(const QString& text);
// The full text of a stored one: the direction marks removed when the
// text starts with the embedding mark.
QString fullText(const QString& stored);
// Every direction mark of the stored form removed.
QString withoutDirectionMarks(const QString& text);

// What a widget shows of its stored full text, and its tooltip: the full
// text when the shown one is cut, else empty.
struct ShownText {
    QString text;
    QString toolTip;
};
// Elided at the right to `width` when `elide`, else the whole text.
ShownText shownText(const QString& stored, bool elide, const QFontMetrics& metrics, int width);

}  // namespace KWidgets

#include "ElidedText.h"

#include <QtGui/QFontMetrics>

namespace KWidgets {

namespace {

const QChar kLeftToRightEmbedding(0x202A);
const QChar kPopDirectionalFormatting(0x202C);

}  // namespace

QString embedLeftToRight(const QString& text) {
    return kLeftToRightEmbedding + text + kPopDirectionalFormatting;
}

QString withoutDirectionMarks(const QString& text) {
    QString result = text;
    result.remove(kLeftToRightEmbedding);
    result.remove(kPopDirectionalFormatting);
    return result;
}

QString fullText(const QString& stored) {
    return stored.startsWith(kLeftToRightEmbedding) ? withoutDirectionMarks(stored) : stored;
}

ShownText shownText(const QString& stored, bool elide, const QFontMetrics& metrics, int width) {
    if (!elide)
        return {stored, QString()};
    const QString shown = metrics.elidedText(stored, Qt::ElideRight, width);
    return {shown, shown == stored ? QString() : stored};
}

}  // namespace KWidgets

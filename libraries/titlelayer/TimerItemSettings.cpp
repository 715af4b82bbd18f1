// The timer settings comment: written by the timer item, read back when a
// title is built from its stored HTML.
#include <titlelayer/TimerItem.h>

#include <QtCore/QRegExp>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

namespace {

// Bytes kept as they are besides letters, digits and ".", "_", "~"; "-" is
// encoded so that a format never holds the comment's end "-->".
const QByteArray kKeptInFormat(":");
const QByteArray kEncodedInFormat("-");

}  // namespace

QString TimerItem::Settings::toString() const {
    const QString encodedFormat =
        QString::fromLatin1(QUrl::toPercentEncoding(format, kKeptInFormat, kEncodedInFormat));
    return QStringLiteral("<!-- start-time:") + QString::number(startTime) + QStringLiteral("; format:") +
           encodedFormat + QStringLiteral("; background-color:") + QString::number(backgroundColor.rgba()) +
           QStringLiteral("; reverse:") + QString::number(reverse ? 1 : 0) + QStringLiteral("; -->");
}

bool TimerItem::Settings::parse(const QString& html) {
    QRegExp pattern(QStringLiteral("<!-- start-time:*-->"), Qt::CaseSensitive);
    pattern.setPatternSyntax(QRegExp::Wildcard);
    if (pattern.indexIn(html) < 0)
        return false;
    QStringList parts = pattern.cap(0).split(QLatin1Char(';'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() < 4)
        return false;
    for (QString& part : parts) {
        const int colon = part.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            part.remove(0, colon + 1);
    }
    startTime = parts[0].toInt(nullptr, 10);
    format = QUrl::fromPercentEncoding(parts[1].toUtf8());
    backgroundColor = QColor::fromRgba(QRgb(parts[2].toLongLong(nullptr, 10) & 0xffffffffLL));
    reverse = parts[3].toInt(nullptr, 10) != 0;
    return true;
}

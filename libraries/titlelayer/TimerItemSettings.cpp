// The timer settings comment: written by the timer item, read back when a
// title is built from its stored HTML.
#include <titlelayer/TimerItem.h>

#include <QtCore/QRegExp>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

namespace {

const QString kFormatKey = QStringLiteral("format");
const QString kEncodedFormatKey = QStringLiteral("encoded-format");
// Bytes kept as they are besides letters, digits and ".", "_", "~"; "-" is
// encoded so that an encoded format never holds the comment's end "-->".
const QByteArray kKeptInFormat(":");
const QByteArray kEncodedInFormat("-");

// The plain field cannot hold a format that would split the fields or end
// the comment.
bool needsEncoding(const QString& format) {
    return format.contains(QLatin1Char(';')) || format.contains(QLatin1String("-->"));
}

}  // namespace

QString TimerItem::Settings::toString() const {
    const bool encoded = needsEncoding(format);
    const QString value =
        encoded ? QString::fromLatin1(QUrl::toPercentEncoding(format, kKeptInFormat, kEncodedInFormat)) : format;
    return QStringLiteral("<!-- start-time:") + QString::number(startTime) + QStringLiteral("; ") +
           (encoded ? kEncodedFormatKey : kFormatKey) + QLatin1Char(':') + value +
           QStringLiteral("; background-color:") + QString::number(backgroundColor.rgba()) +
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
    const bool encoded = parts[1].section(QLatin1Char(':'), 0, 0).trimmed() == kEncodedFormatKey;
    for (QString& part : parts) {
        const int colon = part.indexOf(QLatin1Char(':'));
        if (colon >= 0)
            part.remove(0, colon + 1);
    }
    startTime = parts[0].toInt(nullptr, 10);
    format = encoded ? QUrl::fromPercentEncoding(parts[1].toUtf8()) : parts[1];
    backgroundColor = QColor::fromRgba(QRgb(parts[2].toLongLong(nullptr, 10) & 0xffffffffLL));
    reverse = parts[3].toInt(nullptr, 10) != 0;
    return true;
}

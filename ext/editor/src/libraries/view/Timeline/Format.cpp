#include "view/Timeline/Format.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

namespace Format {

QString formatSignificant(qint64 ms) {
    const struct {
        qint64 value;
        const char* text;
    } parts[] = {
        {ms / 3600000, QT_TRANSLATE_NOOP("QTranslator", "%1h")},
        {(ms % 3600000) / 60000, QT_TRANSLATE_NOOP("QTranslator", "%1m")},
        {(ms % 60000) / 1000, QT_TRANSLATE_NOOP("QTranslator", "%1s")},
        {ms % 1000, QT_TRANSLATE_NOOP("QTranslator", "%1ms")},
    };
    QStringList shown;
    for (const auto& part : parts)
        if (part.value != 0)
            shown << QCoreApplication::translate("QTranslator", part.text).arg(part.value);
    return shown.join(QLatin1Char(' '));
}

QString formatFull(long long ms, bool withMilliseconds) {
    const QLatin1Char zero('0');
    QString text = QStringLiteral("%1:%2:%3")
                       .arg(static_cast<int>(ms / 3600000), 2, 10, zero)
                       .arg((ms % 3600000) / 60000, 2, 10, zero)
                       .arg((ms % 60000) / 1000, 2, 10, zero);
    if (withMilliseconds)
        text += QStringLiteral(".%1").arg(ms % 1000, 3, 10, zero);
    return text;
}

}  // namespace Format

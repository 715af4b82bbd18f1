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

}  // namespace Format

#include "logic/Overlay/StickerData.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

StickerData StickerData::parse(const std::string& text) {
    StickerData data;
    const QStringList entries = QString::fromStdString(text).split(QLatin1Char(';'), Qt::KeepEmptyParts);
    for (const QString& entry : entries) {
        const QStringList parts = entry.split(QLatin1Char('='), Qt::KeepEmptyParts);
        if (parts.size() != 2)
            continue;
        const QString& key = parts[0];
        const QString& value = parts[1];
        if (key == QLatin1String("resource"))
            data.resource = value.toStdString();
        else if (key == QLatin1String("intro"))
            data.intro = value.toLongLong(nullptr, 10);
        else if (key == QLatin1String("loop"))
            data.loop = value.toLongLong(nullptr, 10);
        else if (key == QLatin1String("outro"))
            data.outro = value.toLongLong(nullptr, 10);
        else if (key == QLatin1String("count"))
            data.count = static_cast<std::int32_t>(static_cast<std::uint32_t>(value.toLongLong(nullptr, 10)));
    }
    return data;
}

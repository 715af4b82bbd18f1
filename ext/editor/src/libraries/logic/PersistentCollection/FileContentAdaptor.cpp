#include "logic/PersistentCollection/FileContentAdaptor.h"

#include "logic/Bundle/ContentName.h"
#include "logic/Bundle/FlatImpl/FlatReader.h"
#include "logic/PersistentCollection/ArchiveElements.h"

#include <QtCore/QByteArray>
#include <QtXml/QDomDocument>

namespace Bundle {

FileContentAdaptor::FileContentAdaptor(const QString& folder) : folder_(folder) {}

void FileContentAdaptor::adapt(QDomDocument& document) {
    const FlatReader bundle(folder_);
    for (QDomElement& root : rootObjectsOf(document, QStringLiteral("Overlay::Preset"))) {
        const QDomElement items = root.elementsByTagName(QStringLiteral("items")).item(0).toElement();
        if (items.isNull())
            continue;
        const QDomNodeList entries = items.elementsByTagName(QStringLiteral("Item"));
        for (int i = 0; i < entries.size(); ++i) {
            QDomElement text = entries.item(i).toElement().elementsByTagName(QStringLiteral("text")).item(0).toElement();
            if (text.isNull() || text.attribute(QStringLiteral("type")) != QLatin1String("FileContent"))
                continue;
            const QString name = text.attribute(QStringLiteral("value"));
            QByteArray content;
            if (!IsInsideName(name) || !bundle.GetContent(name, content))
                continue;
            const int end = content.indexOf('\0');
            if (end >= 0)
                content.truncate(end);
            text.setAttribute(QStringLiteral("type"), QStringLiteral("String"));
            text.setAttribute(QStringLiteral("value"), QString::fromUtf8(content));
        }
    }
}

}  // namespace Bundle

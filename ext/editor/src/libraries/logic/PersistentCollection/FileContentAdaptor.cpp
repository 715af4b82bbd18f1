#include "logic/PersistentCollection/FileContentAdaptor.h"

#include "logic/Bundle/ContentName.h"
#include "logic/Bundle/FlatImpl/FlatReader.h"
#include "logic/PersistentCollection/ArchiveElements.h"
#include "logic/Project/Archive.h"

#include <QtCore/QByteArray>

namespace Bundle {

FileContentAdaptor::FileContentAdaptor(const QString& folder) : folder_(folder) {}

void FileContentAdaptor::adapt(Archive::Document& document) {
    const FlatReader bundle(folder_);
    for (Archive::Element& root : rootObjectsOf(document, QStringLiteral("Overlay::Preset"))) {
        const Archive::Element items = root.firstDescendant(QStringLiteral("items"));
        if (items.isNull())
            continue;
        for (const Archive::Element& entry : items.descendants(QStringLiteral("Item"))) {
            Archive::Element text = entry.firstDescendant(QStringLiteral("text"));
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

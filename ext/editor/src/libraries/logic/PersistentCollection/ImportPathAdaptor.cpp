#include "logic/PersistentCollection/ImportPathAdaptor.h"

#include "logic/PersistentCollection/ArchiveElements.h"

#include <QtXml/QDomDocument>

namespace Bundle {

ImportPathAdaptor::ImportPathAdaptor(const QString& folder) : folder_(folder) {}

void ImportPathAdaptor::adapt(QDomDocument& document) {
    for (QDomElement& root : rootObjectsOf(document, QStringLiteral("Import::Object"))) {
        QDomElement location = root.elementsByTagName(QStringLiteral("location")).item(0).toElement();
        if (location.isNull())
            continue;
        QString value = location.attribute(QStringLiteral("value"));
        location.setAttribute(QStringLiteral("value"), value.replace(QStringLiteral("#DOWNLOADABLE_PATH#"), folder_));
    }
}

}  // namespace Bundle

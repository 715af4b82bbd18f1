#include "logic/PersistentCollection/ArchiveElements.h"

#include <QtXml/QDomDocument>

namespace Bundle {

std::vector<QDomElement> rootObjectsOf(const QDomDocument& document, const QString& type) {
    std::vector<QDomElement> found;
    const QDomNodeList archives = document.elementsByTagName(QStringLiteral("Archive"));
    if (archives.size() != 1)
        return found;
    const QDomNodeList roots = archives.item(0).toElement().elementsByTagName(QStringLiteral("RootObject"));
    for (int i = 0; i < roots.size(); ++i) {
        const QDomElement root = roots.item(i).toElement();
        if (root.attribute(QStringLiteral("type")) == type)
            found.push_back(root);
    }
    return found;
}

}  // namespace Bundle

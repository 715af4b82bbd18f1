#include "logic/Project/ArchiveClips.h"

#include "logic/Project/Archive.h"

#include <QtXml/QDomDocument>

namespace Project {

bool ArchiveClips::parse(QDomDocument& document,
                         const std::function<void(const QString& type, const QDomElement& object)>& visit) {
    archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    for (const QDomElement& object : Archive::descendants(archive, QStringLiteral("RootObject"))) {
        const QString type = object.attribute(QStringLiteral("type"));
        if (type == QLatin1String("Predeclarator"))
            predeclarations = Archive::firstDescendant(object, QStringLiteral("predeclarations"));
        else if (type == QLatin1String("Timeline::Clip"))
            clips.push_back(object);
        else if (visit)
            visit(type, object);
    }
    maxObjectId = Archive::getMaxObjectId(document);
    return true;
}

long long ArchiveClips::addObject(QDomDocument& document, const QString& typeName,
                                  const std::function<QDomElement(long long id)>& make) {
    const long long id = ++maxObjectId;
    archive.appendChild(make(id));
    Archive::addPredeclaration(predeclarations, document, typeName, 0, maxObjectId, id, {});
    return id;
}

}  // namespace Project

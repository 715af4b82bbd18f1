#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>
#include <QtXml/QDomElement>

#include <functional>

class QDomDocument;

namespace Project {

// What the steps that give clips new objects collect from an archive: its
// clips, its predeclarations and the highest object id, from which the new
// objects take theirs.
struct ArchiveClips {
    // False, with the error logged, without a single "Archive" element.
    // `visit` sees every object that is no clip and no "Predeclarator".
    bool parse(QDomDocument& document,
               const std::function<void(const QString& type, const QDomElement& object)>& visit = {});

    // Appends the object that `make` builds for the next id to the archive,
    // declares it as a `typeName` of no owner, and returns its id.
    long long addObject(QDomDocument& document, const QString& typeName,
                        const std::function<QDomElement(long long id)>& make);

    QVector<QDomElement> clips;
    QDomElement predeclarations;
    QDomElement archive;
    long long maxObjectId = 0;
};

}  // namespace Project

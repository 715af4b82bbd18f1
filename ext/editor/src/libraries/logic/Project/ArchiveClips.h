#pragma once

#include "logic/Project/ArchiveDocument.h"

#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>

namespace Project {

// What the steps that give clips new objects collect from an archive: its
// clips, its predeclarations and the highest object id, from which the new
// objects take theirs.
struct ArchiveClips {
    // False, with the error logged, without a single "Archive" element.
    bool parse(Archive::Document& document);

    // Appends the object that `make` builds for the next id to the archive,
    // declares it as a `typeName` of no owner, and returns its id.
    long long addObject(Archive::Document& document, const QString& typeName,
                        const std::function<Archive::Element(long long id)>& make);

    QVector<Archive::Element> clips;
    Archive::Element predeclarations;
    Archive::Element archive;
    long long maxObjectId = 0;
};

}  // namespace Project

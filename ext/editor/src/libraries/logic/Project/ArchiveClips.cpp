#include "logic/Project/ArchiveClips.h"

#include "logic/Project/Archive.h"


namespace Project {

bool ArchiveClips::parse(Archive::Document& document) {
    archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    clips = document.objects({"Timeline::Clip"});
    predeclarations = document.predeclarations();
    maxObjectId = Archive::getMaxObjectId(document);
    return true;
}

long long ArchiveClips::addObject(Archive::Document& document, const QString& typeName,
                                  const std::function<Archive::Element(long long id)>& make) {
    const long long id = ++maxObjectId;
    archive.appendChild(make(id));
    Archive::addPredeclaration(predeclarations, document, typeName, 0, maxObjectId, id, {});
    return id;
}

}  // namespace Project

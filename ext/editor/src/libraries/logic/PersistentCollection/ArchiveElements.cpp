#include "logic/PersistentCollection/ArchiveElements.h"

namespace Bundle {

std::vector<Archive::Element> rootObjectsOf(const Archive::Document& document, const QString& type) {
    if (document.archives().size() != 1)
        return {};
    const QVector<Archive::Element> found = document.objectsOfType(type);
    return std::vector<Archive::Element>(found.begin(), found.end());
}

}  // namespace Bundle

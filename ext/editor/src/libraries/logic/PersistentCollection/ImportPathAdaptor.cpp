#include "logic/PersistentCollection/ImportPathAdaptor.h"

#include "logic/PersistentCollection/ArchiveElements.h"
#include "logic/Project/Archive.h"


namespace Bundle {

ImportPathAdaptor::ImportPathAdaptor(const QString& folder) : folder_(folder) {}

void ImportPathAdaptor::adapt(Archive::Document& document) {
    for (Archive::Element& root : rootObjectsOf(document, QStringLiteral("Import::Object"))) {
        Archive::Element location = root.firstDescendant(QStringLiteral("location"));
        if (location.isNull())
            continue;
        QString value = location.attribute(QStringLiteral("value"));
        location.setAttribute(QStringLiteral("value"), value.replace(QStringLiteral("#DOWNLOADABLE_PATH#"), folder_));
    }
}

}  // namespace Bundle

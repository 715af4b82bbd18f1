#pragma once

#include "logic/Project/ArchiveDocument.h"

#include <QtCore/QString>

#include <vector>

namespace Bundle {

// The "RootObject" elements of the document's one "Archive" element whose
// "type" is `type`, in document order; none when the document has no
// "Archive" or more than one.
std::vector<Archive::Element> rootObjectsOf(const Archive::Document& document, const QString& type);

}  // namespace Bundle

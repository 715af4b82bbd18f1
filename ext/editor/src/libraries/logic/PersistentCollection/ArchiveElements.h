#pragma once

#include <QtCore/QString>
#include <QtXml/QDomElement>

#include <vector>

class QDomDocument;

namespace Bundle {

// The "RootObject" elements of the document's one "Archive" element whose
// "type" is `type`, in document order; none when the document has no
// "Archive" or more than one.
std::vector<QDomElement> rootObjectsOf(const QDomDocument& document, const QString& type);

}  // namespace Bundle

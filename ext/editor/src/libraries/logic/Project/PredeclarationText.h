#pragma once

#include "logic/Project/ArchiveDocument.h"
#include "logic/Project/ElementText.h"

#include <QtCore/QList>

#include <string_view>

namespace Archive {

// Predeclarations written as one text and read into the document at once,
// appended to their array in the order they were added.
class PredeclarationText {
public:
    // Items for the array `predeclarations`, the records numbered from
    // `maxObjectId`.
    PredeclarationText(Element& predeclarations, long long& maxObjectId);

    // A predeclaration as addPredeclaration adds it; the object's id.
    long long add(std::string_view typeName, long long parentId, long long objectId, const QList<long long>& refs);

    // Appends the items added and sets the array's "size".
    void appendTo(Document& document);

private:
    Element& predeclarations_;
    long long& maxObjectId_;
    long long size_;
    ElementText text_;
};

}  // namespace Archive

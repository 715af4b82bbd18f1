#include "logic/Project/PredeclarationText.h"

#include <interface/Serialize/XMLHelper.h>

namespace Archive {

PredeclarationText::PredeclarationText(Element& predeclarations, long long& maxObjectId)
    : predeclarations_(predeclarations), maxObjectId_(maxObjectId) {
    const PredeclarationScope scope(predeclarations_);
    size_ = predeclarations_.intAttribute(QStringLiteral("size"));
}

long long PredeclarationText::add(std::string_view typeName, long long parentId, long long objectId,
                                  const QList<long long>& refs) {
    using Serialize::XMLHelper::Value2String;
    const long long declared = objectId > 0 ? objectId : ++maxObjectId_;
    text_.open("Item", {{"type", "Item"}, {"index", Value2String(++size_).view()}})
        .object("Data", "Predeclare", ++maxObjectId_)
        .value("typeName", "String", typeName)
        .value("oid", "ObjectRef", declared)
        .value("poid", "ObjectRef", parentId)
        .open("refs", {{"type", "Array"}, {"size", Value2String(refs.size()).view()}});
    int index = 0;
    for (long long ref : refs)
        text_.open("Item", {{"type", "Item"}, {"index", Value2String(++index).view()}})
            .value("Data", "ObjectRef", ref)
            .close("Item");
    text_.close("refs").close("Data").close("Item");
    return declared;
}

void PredeclarationText::appendTo(Document& document) {
    const PredeclarationScope scope(predeclarations_);
    predeclarations_.setAttribute(QStringLiteral("size"), size_);
    for (const Element& item : text_.createAll(document))
        predeclarations_.appendChild(item);
}

}  // namespace Archive

#pragma once

#include "logic/Project/ArchiveDocument.h"
#include "logic/Project/ElementText.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>
#include <set>

namespace Types {
class Transform;
}

// Reading and writing the XML of a stored archive as a DOM tree: values,
// arrays, object ids and the predeclarations of the objects.
namespace Archive {

// The document's single "Archive" element; a null element, with the error
// logged, when there is none or more than one.
Element singleArchive(const Document& document);

// The direct children of `parent` named `name`, in document order.
QVector<Element> children(const Element& parent, const QString& name);

// Calls `visit` on each direct child of `parent` named `name`, in document
// order, without collecting them first.
template <class Visit>
void forChildren(const Element& parent, const QString& name, Visit&& visit) {
    for (Element child = parent.firstChildElement(name); !child.isNull(); child = child.nextSiblingElement(name))
        visit(child);
}

// The largest "objectId" of any element of the document (objects, base
// parts, inline objects, predeclaration records), at least 1.
long long getMaxObjectId(const Document& document);

// The double of a "binaryData" text: 8 big-endian bytes in base64; with
// fewer than 8 bytes `fallback`.
double extractValue(const QString& text, double fallback);
// The decimal 64-bit integer in `text`, or `fallback` when it is none.
long long extractValue(const QString& text, long long fallback);

// The "binaryData" text of `value`.
QString serializeValue(double value);

// The "value" of the first child element `name` of `element` as a decimal
// integer, 0 when either is missing or not a number.
long long childValue(const Element& element, const QString& name);
// The double in the "binaryData" of the first child `name`, 0 when missing.
double childDouble(const Element& element, const QString& name);

// An object's element `name` of "type" `type` and "objectId" `objectId`,
// its fields still to come.
Element objectElement(Document& document, const QString& name, const QString& type, long long objectId);

// A field element: "type" `type` and "value" `value`.
Element valueElement(Document& document, const QString& name, const QString& type, const QString& value);
// A string field that is set: "type" "StringPtr", "isNull" "0" and
// "value" `value`.
Element stringElement(Document& document, const QString& name, const QString& value);
// A double field as the archive writer writes it: the readable "value" with
// 6 significant digits and the exact "binaryData".
Element doubleElement(Document& document, const QString& name, double value);

// Appends an "Item" that refers to `objectId` to the array `array` and
// sets its "size" to the number of its items.
void appendReference(Element& array, Document& document, long long objectId);

// The body of an effect as archives before version 23 write it: `type`
// over the base part `baseType` over "Effect::Object", which numbers its
// kind `id` and its group `uniqueId`, all three parts with `objectId`.
Element effectObject(Document& document, const QString& type, const QString& baseType, long long objectId,
                         int id, const QString& tag, int uniqueId);

// Removes the "Item" children of `array` whose "Data" `shouldRemove`
// accepts, numbers the others from 1 and lowers "size" by the count
// removed. True when any was removed.
bool removeItemsFromList(Element& array, const std::function<bool(Element&)>& shouldRemove);

// Removes every predeclaration of the objects `objectIds`, in one pass,
// the others numbered from 1 as Element::removeDeclarations numbers them.
// True when any was removed.
bool removePredeclare(Element& predeclarations, const std::set<long long>& objectIds);

// Appends a predeclaration of an object of `typeName` owned by `parentId`
// (0: none) that refers to `refs`. The object takes `objectId` when it is
// above 0, else the counter's next value; the record always takes the
// counter's next value. Returns the object's id.
long long addPredeclaration(Element& predeclarations, Document& document, const QString& typeName,
                            long long parentId, long long& maxObjectId, const long long& objectId,
                            const QList<long long>& refs);

// A new, unattached field element "transform" holding `value` with the id
// `objectId`.
template <class Value>
Element value2element(Document& document, const Value& value, long long objectId);

template <>
Element value2element<Types::Transform>(Document& document, const Types::Transform& transform,
                                            long long objectId);

// value2element's element named `name`.
Element transformElement(Document& document, const QString& name, const Types::Transform& transform,
                         long long objectId);
// The same element added to `text`.
ElementText& transformText(ElementText& text, std::string_view name, const Types::Transform& transform,
                           long long objectId);

}  // namespace Archive

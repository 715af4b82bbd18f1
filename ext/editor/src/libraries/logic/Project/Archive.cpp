#include "logic/Project/Archive.h"

#include "logic/Project/PredeclarationText.h"

#include <interface/Serialize/XMLHelper.h>
#include <interface/Types/Transform.h>

#include <QtCore/QtEndian>

#include <glog/logging.h>

#include <algorithm>
#include <cstring>

namespace Archive {

namespace {

const QString kItem = QStringLiteral("Item");
const QString kData = QStringLiteral("Data");
const QString kSize = QStringLiteral("size");
const QString kIndex = QStringLiteral("index");
const QString kType = QStringLiteral("type");
const QString kValue = QStringLiteral("value");

QString text(const Serialize::XMLHelper::NumberText& number) {
    return QString::fromLatin1(number.text, int(number.size));
}

}  // namespace

Element singleArchive(const Document& document) {
    const QVector<Element> found = document.archives();
    if (found.size() != 1) {
        LOG(ERROR) << "<Archive> element not found";
        return {};
    }
    return found.front();
}

QVector<Element> children(const Element& parent, const QString& name) {
    QVector<Element> found;
    forChildren(parent, name, [&found](const Element& child) { found.push_back(child); });
    return found;
}

long long getMaxObjectId(const Document& document) {
    return document.maxObjectId();
}

double extractValue(const QString& text, double fallback) {
    const QByteArray bytes = QByteArray::fromBase64(text.toUtf8());
    if (bytes.size() < 8)
        return fallback;
    const quint64 bits = qFromBigEndian<quint64>(bytes.constData());
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

long long extractValue(const QString& text, long long fallback) {
    bool ok = false;
    const long long value = text.toLongLong(&ok, 10);
    return ok ? value : fallback;
}

QString serializeValue(double value) {
    return text(Serialize::XMLHelper::DoubleBinary(value));
}

long long childValue(const Element& element, const QString& name) {
    return element.firstChildElement(name).intAttribute(kValue);
}

double childDouble(const Element& element, const QString& name) {
    return extractValue(element.firstChildElement(name).attribute(QStringLiteral("binaryData")), 0.0);
}

Element objectElement(Document& document, const QString& name, const QString& type, long long objectId) {
    return document.createElement(name, {{kType, type}, {QStringLiteral("objectId"), QString::number(objectId)}});
}

Element valueElement(Document& document, const QString& name, const QString& type, const QString& value) {
    return document.createElement(name, {{kType, type}, {kValue, value}});
}

Element stringElement(Document& document, const QString& name, const QString& value) {
    return document.createElement(
        name, {{kType, QStringLiteral("StringPtr")}, {kValue, value}, {QStringLiteral("isNull"), QStringLiteral("0")}});
}

Element doubleElement(Document& document, const QString& name, double value) {
    return document.createElement(name, {{kType, QStringLiteral("double")},
                                         {kValue, text(Serialize::XMLHelper::DoubleText(value))},
                                         {QStringLiteral("binaryData"), serializeValue(value)}});
}

void appendReference(Element& array, Document& document, long long objectId) {
    if (array.isNull())
        return;
    int size = 1;
    forChildren(array, kItem, [&size](const Element&) { ++size; });
    Element item = document.createElement(kItem, {{kType, kItem}, {kIndex, QString::number(size)}});
    item.appendChild(valueElement(document, kData, QStringLiteral("ObjectRef"), QString::number(objectId)));
    array.appendChild(item);
    array.setAttribute(kSize, size);
}

Element effectObject(Document& document, const QString& type, const QString& baseType, long long objectId,
                         int id, const QString& tag, int uniqueId) {
    Element object = objectElement(document, QStringLiteral("RootObject"), type, objectId);
    Element middle = objectElement(document, QStringLiteral("BaseOfObject"), baseType, objectId);
    Element base =
        objectElement(document, QStringLiteral("BaseOfObject"), QStringLiteral("Effect::Object"), objectId);
    const QString string = QStringLiteral("String");
    const QString uint32 = QStringLiteral("uint32_t");
    base.appendChild(valueElement(document, QStringLiteral("id"), uint32, QString::number(id)));
    base.appendChild(valueElement(document, QStringLiteral("tag"), string, tag));
    base.appendChild(valueElement(document, QStringLiteral("uniqueId"), uint32, QString::number(uniqueId)));
    base.appendChild(valueElement(document, QStringLiteral("description"), string, QString()));
    middle.appendChild(base);
    object.appendChild(middle);
    return object;
}

bool removeItemsFromList(Element& array, const std::function<bool(Element&)>& shouldRemove) {
    const long long size = array.intAttribute(kSize);
    QVector<Element> removed;
    long long index = 1;
    forChildren(array, kItem, [&](Element item) {
        Element data = item.firstChildElement(kData);
        if (shouldRemove(data)) {
            removed.push_back(item);
            return;
        }
        // Only an index that changes is written.
        if (item.intAttribute(kIndex, -1) != index)
            item.setAttribute(kIndex, index);
        ++index;
    });
    if (removed.isEmpty())
        return false;
    for (Element& item : removed)
        array.removeChild(item);
    array.setAttribute(kSize, size - removed.size());
    return true;
}

bool removePredeclare(Element& predeclarations, const std::set<long long>& objectIds) {
    const PredeclarationScope scope(predeclarations);
    const QVector<Element> items = predeclarations.declarationsOf(objectIds);
    predeclarations.removeDeclarations(items);
    return !items.isEmpty();
}

long long addPredeclaration(Element& predeclarations, Document& document, const QString& typeName,
                            long long parentId, long long& maxObjectId, const long long& objectId,
                            const QList<long long>& refs) {
    const QByteArray type = typeName.toUtf8();
    PredeclarationText text(predeclarations, maxObjectId);
    const long long declared =
        text.add(std::string_view(type.constData(), std::size_t(type.size())), parentId, objectId, refs);
    text.appendTo(document);
    return declared;
}

template <>
Element value2element<Types::Transform>(Document& document, const Types::Transform& transform,
                                            long long objectId) {
    return transformElement(document, QStringLiteral("transform"), transform, objectId);
}

Element transformElement(Document& document, const QString& name, const Types::Transform& transform,
                         long long objectId) {
    const QByteArray utf8 = name.toUtf8();
    ElementText text;
    transformText(text, std::string_view(utf8.constData(), std::size_t(utf8.size())), transform, objectId);
    return text.create(document);
}

ElementText& transformText(ElementText& text, std::string_view name, const Types::Transform& transform,
                           long long objectId) {
    text.object(name, "Types::Transform", objectId);
    const std::pair<const char*, double> entries[] = {
        {"m11", transform.m11}, {"m12", transform.m12}, {"m13", transform.m13},
        {"m21", transform.m21}, {"m22", transform.m22}, {"m23", transform.m23},
        {"m31", transform.m31}, {"m32", transform.m32}, {"m33", transform.m33}};
    for (const auto& [entry, value] : entries)
        text.value(entry, value);
    return text.close(name);
}

}  // namespace Archive

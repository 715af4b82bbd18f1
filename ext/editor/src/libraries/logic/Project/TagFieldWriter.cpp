#include "logic/Project/TagFieldWriter.h"

#include "logic/Project/Archive.h"


namespace Project {

TagFieldWriter::TagFieldWriter(Table table) : table_(std::move(table)) {}

TagFieldWriter::Field TagFieldWriter::field(const char* name, const char* type, const char* value) {
    return {
        QString::fromLatin1(name),
        {{QStringLiteral("type"), QString::fromLatin1(type)}, {QStringLiteral("value"), QString::fromLatin1(value)}}};
}

bool TagFieldWriter::parse(Archive::Document& document) {
    const Archive::Element archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    for (const auto& [type, tags] : table_) {
        for (const Archive::Element& object : document.objectsOfType(type)) {
            const Archive::Element base = object.firstDescendant(QStringLiteral("BaseOfObject"));
            const QString tag = base.firstDescendant(QStringLiteral("tag")).attribute(QStringLiteral("value"));
            if (tags.count(tag))
                objects_[type][tag].push_back(object);
        }
    }
    return true;
}

void TagFieldWriter::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    const QString type = QStringLiteral("type");
    const QString value = QStringLiteral("value");
    for (const auto& [typeName, tags] : objects_) {
        for (const auto& [tag, objects] : tags) {
            const std::vector<Field>& fields = table_.at(typeName).at(tag);
            for (Archive::Element object : objects) {
                for (const Field& field : fields) {
                    Archive::Element element = document.createElement(field.name);
                    for (const auto& [name, text] : field.attributes)
                        element.setAttribute(name, text);
                    if (element.attribute(type) == QLatin1String("double"))
                        element.setAttribute(QStringLiteral("binaryData"),
                                             Archive::serializeValue(element.attribute(value).toDouble()));
                    const Archive::Element old = object.firstChildElement(field.name);
                    if (old.isNull())
                        object.appendChild(element);
                    else
                        object.replaceChild(element, old);
                }
            }
        }
    }
}

}  // namespace Project

#include "logic/Project/KeepAspectAdaptor.h"

#include "logic/Project/Archive.h"

#include <QtXml/QDomDocument>

namespace Project {

namespace {

void removeFirstChild(QDomElement& element, const QString& name) {
    const QDomElement child = element.firstChildElement(name);
    if (!child.isNull())
        element.removeChild(child);
}

}  // namespace

void KeepAspectAdaptor::adapt(QDomDocument& document) {
    const QVector<QDomElement> archives = Archive::descendants(document, QStringLiteral("Archive"));
    if (archives.size() != 1)
        return;
    const QString type = QStringLiteral("type");
    for (QDomElement object : Archive::descendants(archives.front(), QStringLiteral("RootObject"))) {
        const QString kind = object.attribute(type);
        if (kind == QLatin1String("TransformationEnvelope")) {
            QVector<QDomElement> values = {object.firstChildElement(QStringLiteral("defaultValue"))};
            for (const QDomElement& value : Archive::descendants(object, QStringLiteral("value"))) {
                if (value.attribute(type) == QLatin1String("Transformation::Object"))
                    values.push_back(value);
            }
            for (QDomElement& value : values)
                removeFirstChild(value, QStringLiteral("aspect"));
        } else if (kind == QLatin1String("Effect::PictureInPicture") || kind == QLatin1String("Effect::Crop")) {
            removeFirstChild(object, QStringLiteral("keepAspect"));
        }
    }
}

}  // namespace Project

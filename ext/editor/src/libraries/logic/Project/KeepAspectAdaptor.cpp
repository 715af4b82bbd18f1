#include "logic/Project/KeepAspectAdaptor.h"

#include "logic/Project/Archive.h"


namespace Project {

namespace {

void removeFirstChild(Archive::Element& element, const QString& name) {
    const Archive::Element child = element.firstChildElement(name);
    if (!child.isNull())
        element.removeChild(child);
}

}  // namespace

void KeepAspectAdaptor::adapt(Archive::Document& document) {
    if (document.archives().size() != 1)
        return;
    const QString type = QStringLiteral("type");
    for (Archive::Element object :
         document.objects({"TransformationEnvelope", "Effect::PictureInPicture", "Effect::Crop"})) {
        const QString kind = object.attribute(type);
        if (kind == QLatin1String("TransformationEnvelope")) {
            QVector<Archive::Element> values = {object.firstChildElement(QStringLiteral("defaultValue"))};
            for (const Archive::Element& value : object.descendants(QStringLiteral("value"))) {
                if (value.attribute(type) == QLatin1String("Transformation::Object"))
                    values.push_back(value);
            }
            for (Archive::Element& value : values)
                removeFirstChild(value, QStringLiteral("aspect"));
        } else if (kind == QLatin1String("Effect::PictureInPicture") || kind == QLatin1String("Effect::Crop")) {
            removeFirstChild(object, QStringLiteral("keepAspect"));
        }
    }
}

}  // namespace Project

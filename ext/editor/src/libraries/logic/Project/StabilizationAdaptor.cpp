#include "logic/Project/StabilizationAdaptor.h"

#include "logic/Project/Archive.h"

#include <QtXml/QDomDocument>

#include <map>

namespace Project {

struct StabilizationAdaptor::Impl {
    bool parse(QDomDocument& document);
    void adapt(QDomDocument& document);

    QVector<QDomElement> clips;
    // Media files by the text of their object id.
    std::map<QString, QDomElement> files;
};

bool StabilizationAdaptor::Impl::parse(QDomDocument& document) {
    const QDomElement archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    for (const QDomElement& object : Archive::descendants(archive, QStringLiteral("RootObject"))) {
        const QString type = object.attribute(QStringLiteral("type"));
        if (type == QLatin1String("Timeline::Clip"))
            clips.push_back(object);
        else if (type == QLatin1String("File"))
            files[object.attribute(QStringLiteral("objectId"))] = object;
    }
    return true;
}

void StabilizationAdaptor::Impl::adapt(QDomDocument& document) {
    if (!parse(document))
        return;
    const QString value = QStringLiteral("value");
    for (QDomElement clip : std::as_const(clips)) {
        const QString fileId = Archive::firstDescendant(clip, QStringLiteral("file")).attribute(value);
        const auto file = files.find(fileId);
        if (file == files.end())
            continue;
        const QString path = Archive::firstDescendant(file->second, QStringLiteral("path")).attribute(value);
        if (path.isEmpty())
            continue;
        clip.appendChild(Archive::stringElement(document, QStringLiteral("pathOriginal"), path));
    }
}

StabilizationAdaptor::StabilizationAdaptor() : impl_(std::make_unique<Impl>()) {}

StabilizationAdaptor::~StabilizationAdaptor() = default;

void StabilizationAdaptor::adapt(QDomDocument& document) {
    impl_->adapt(document);
}

}  // namespace Project

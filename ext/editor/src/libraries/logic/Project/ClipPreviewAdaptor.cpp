#include "logic/Project/ClipPreviewAdaptor.h"

#include "logic/Project/Archive.h"

#include <QtXml/QDomDocument>

namespace Project {

struct ClipPreviewAdaptor::Impl {
    bool parse(QDomDocument& document);
    void adapt(QDomDocument& document);
    long long addStaticPreivew(QDomDocument& document, const QString& ref);

    QVector<QDomElement> clips;
    QDomElement predeclarations;
    QDomElement archive;
    long long maxObjectId = 0;
};

bool ClipPreviewAdaptor::Impl::parse(QDomDocument& document) {
    archive = Archive::singleArchive(document);
    if (archive.isNull()) return false;
    for (const QDomElement& object : Archive::descendants(archive, QStringLiteral("RootObject"))) {
        const QString type = object.attribute(QStringLiteral("type"));
        if (type == QLatin1String("Predeclarator"))
            predeclarations = Archive::firstDescendant(object, QStringLiteral("predeclarations"));
        else if (type == QLatin1String("Timeline::Clip"))
            clips.push_back(object);
    }
    maxObjectId = Archive::getMaxObjectId(document);
    return true;
}

void ClipPreviewAdaptor::Impl::adapt(QDomDocument& document) {
    if (!parse(document)) return;
    const QString preview = QStringLiteral("preview");
    for (QDomElement clip : std::as_const(clips)) {
        const QDomElement old = Archive::firstDescendant(clip, preview);
        const QString ref = old.attribute(QStringLiteral("ref"));
        clip.removeChild(old);
        const long long id = ref == QLatin1String("empty") ? 0 : addStaticPreivew(document, ref);
        clip.appendChild(Archive::valueElement(document, preview, QStringLiteral("ObjectRef"), QString::number(id)));
    }
}

long long ClipPreviewAdaptor::Impl::addStaticPreivew(QDomDocument& document, const QString& ref) {
    const long long id = ++maxObjectId;
    const QString idText = QString::number(id);
    QDomElement object = document.createElement(QStringLiteral("RootObject"));
    object.setAttribute(QStringLiteral("objectId"), idText);
    object.setAttribute(QStringLiteral("type"), QStringLiteral("StaticPreview::ImageObject"));
    QDomElement base = document.createElement(QStringLiteral("BaseOfObject"));
    base.setAttribute(QStringLiteral("objectId"), idText);
    base.setAttribute(QStringLiteral("type"), QStringLiteral("StaticPreview::Object"));
    base.appendChild(
        Archive::valueElement(document, QStringLiteral("type"), QStringLiteral("int32_t"), QStringLiteral("1")));
    object.appendChild(base);
    QDomElement image = document.createElement(QStringLiteral("image"));
    image.setAttribute(QStringLiteral("type"), QStringLiteral("ImageRef"));
    image.setAttribute(QStringLiteral("ref"), ref);
    object.appendChild(image);
    archive.appendChild(object);
    Archive::addPredeclaration(predeclarations, document, QStringLiteral("StaticPreview::ImageObject"), 0, maxObjectId,
                               id, {});
    return id;
}

ClipPreviewAdaptor::ClipPreviewAdaptor() : impl_(std::make_unique<Impl>()) {}

ClipPreviewAdaptor::~ClipPreviewAdaptor() = default;

void ClipPreviewAdaptor::adapt(QDomDocument& document) { impl_->adapt(document); }

}  // namespace Project

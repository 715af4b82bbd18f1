#include "logic/Project/ClipPreviewAdaptor.h"

#include "logic/Project/Archive.h"
#include "logic/Project/ArchiveClips.h"


namespace Project {

struct ClipPreviewAdaptor::Impl : ArchiveClips {
    void adapt(Archive::Document& document);
    long long addStaticPreivew(Archive::Document& document, const QString& ref);
};

void ClipPreviewAdaptor::Impl::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    const QString preview = QStringLiteral("preview");
    for (Archive::Element clip : std::as_const(clips)) {
        const Archive::Element old = clip.firstDescendant(preview);
        const QString ref = old.attribute(QStringLiteral("ref"));
        clip.removeChild(old);
        const long long id = ref == QLatin1String("empty") ? 0 : addStaticPreivew(document, ref);
        clip.appendChild(Archive::valueElement(document, preview, QStringLiteral("ObjectRef"), QString::number(id)));
    }
}

long long ClipPreviewAdaptor::Impl::addStaticPreivew(Archive::Document& document, const QString& ref) {
    return addObject(document, QStringLiteral("StaticPreview::ImageObject"), [&](long long id) {
        Archive::Element object = Archive::objectElement(document, QStringLiteral("RootObject"),
                                                    QStringLiteral("StaticPreview::ImageObject"), id);
        Archive::Element base = Archive::objectElement(document, QStringLiteral("BaseOfObject"),
                                                  QStringLiteral("StaticPreview::Object"), id);
        base.appendChild(
            Archive::valueElement(document, QStringLiteral("type"), QStringLiteral("int32_t"), QStringLiteral("1")));
        object.appendChild(base);
        Archive::Element image = document.createElement(QStringLiteral("image"));
        image.setAttribute(QStringLiteral("type"), QStringLiteral("ImageRef"));
        image.setAttribute(QStringLiteral("ref"), ref);
        object.appendChild(image);
        return object;
    });
}

ClipPreviewAdaptor::ClipPreviewAdaptor() : impl_(std::make_unique<Impl>()) {}

ClipPreviewAdaptor::~ClipPreviewAdaptor() = default;

void ClipPreviewAdaptor::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project

#include "logic/Project/StabilizationAdaptor.h"

#include "logic/Project/Archive.h"


#include <map>

namespace Project {

struct StabilizationAdaptor::Impl {
    bool parse(Archive::Document& document);
    void adapt(Archive::Document& document);

    QVector<Archive::Element> clips;
    // Media files by the text of their object id.
    std::map<QString, Archive::Element> files;
};

bool StabilizationAdaptor::Impl::parse(Archive::Document& document) {
    const Archive::Element archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    clips = document.objects({"Timeline::Clip"});
    for (const Archive::Element& file : document.objects({"File"}))
        files[file.attribute(QStringLiteral("objectId"))] = file;
    return true;
}

void StabilizationAdaptor::Impl::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    const QString value = QStringLiteral("value");
    for (Archive::Element clip : std::as_const(clips)) {
        const QString fileId = clip.firstDescendant(QStringLiteral("file")).attribute(value);
        const auto file = files.find(fileId);
        if (file == files.end())
            continue;
        const QString path = file->second.firstDescendant(QStringLiteral("path")).attribute(value);
        if (path.isEmpty())
            continue;
        clip.appendChild(Archive::stringElement(document, QStringLiteral("pathOriginal"), path));
    }
}

StabilizationAdaptor::StabilizationAdaptor() : impl_(std::make_unique<Impl>()) {}

StabilizationAdaptor::~StabilizationAdaptor() = default;

void StabilizationAdaptor::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project

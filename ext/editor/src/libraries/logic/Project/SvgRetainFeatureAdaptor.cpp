#include "logic/Project/SvgRetainFeatureAdaptor.h"

#include "logic/Project/Archive.h"


namespace Project {

struct SvgRetainFeatureAdaptor::Impl {
    bool parse(Archive::Document& document);
    void adapt(Archive::Document& document);

    QVector<Archive::Element> items;
};

bool SvgRetainFeatureAdaptor::Impl::parse(Archive::Document& document) {
    const Archive::Element archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    for (const Archive::Element& object : document.objects({"Overlay::Preset"})) {
        const Archive::Element list = object.firstDescendant(QStringLiteral("items"));
        for (Archive::Element item = list.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
            items.push_back(item);
    }
    return true;
}

void SvgRetainFeatureAdaptor::Impl::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    const QString oldName = QStringLiteral("gradient_solid_white");
    const QString value = QStringLiteral("value");
    for (const Archive::Element& item : std::as_const(items)) {
        Archive::Element text = item.firstDescendant(QStringLiteral("text"));
        QString content = text.attribute(value);
        if (content.contains(oldName))
            text.setAttribute(value, content.replace(oldName, QStringLiteral("gradient_solid_white_retain")));
    }
}

SvgRetainFeatureAdaptor::SvgRetainFeatureAdaptor() : impl_(std::make_unique<Impl>()) {}

SvgRetainFeatureAdaptor::~SvgRetainFeatureAdaptor() = default;

void SvgRetainFeatureAdaptor::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project

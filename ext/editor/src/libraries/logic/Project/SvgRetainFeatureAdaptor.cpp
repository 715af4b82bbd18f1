#include "logic/Project/SvgRetainFeatureAdaptor.h"

#include "logic/Project/Archive.h"

#include <QtXml/QDomDocument>

namespace Project {

struct SvgRetainFeatureAdaptor::Impl {
    bool parse(QDomDocument& document);
    void adapt(QDomDocument& document);

    QVector<QDomElement> items;
};

bool SvgRetainFeatureAdaptor::Impl::parse(QDomDocument& document) {
    const QDomElement archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    for (const QDomElement& object : Archive::descendants(archive, QStringLiteral("RootObject"))) {
        if (object.attribute(QStringLiteral("type")) != QLatin1String("Overlay::Preset"))
            continue;
        const QDomElement list = Archive::firstDescendant(object, QStringLiteral("items"));
        for (QDomElement item = list.firstChildElement(); !item.isNull(); item = item.nextSiblingElement())
            items.push_back(item);
    }
    return true;
}

void SvgRetainFeatureAdaptor::Impl::adapt(QDomDocument& document) {
    if (!parse(document))
        return;
    const QString oldName = QStringLiteral("gradient_solid_white");
    const QString value = QStringLiteral("value");
    for (const QDomElement& item : std::as_const(items)) {
        QDomElement text = Archive::firstDescendant(item, QStringLiteral("text"));
        QString content = text.attribute(value);
        if (content.contains(oldName))
            text.setAttribute(value, content.replace(oldName, QStringLiteral("gradient_solid_white_retain")));
    }
}

SvgRetainFeatureAdaptor::SvgRetainFeatureAdaptor() : impl_(std::make_unique<Impl>()) {}

SvgRetainFeatureAdaptor::~SvgRetainFeatureAdaptor() = default;

void SvgRetainFeatureAdaptor::adapt(QDomDocument& document) {
    impl_->adapt(document);
}

}  // namespace Project

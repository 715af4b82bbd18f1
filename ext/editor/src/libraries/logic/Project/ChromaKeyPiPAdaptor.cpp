#include "logic/Project/ChromaKeyPiPAdaptor.h"

#include "logic/Project/Archive.h"
#include "logic/Project/ArchiveClips.h"

#include <QtXml/QDomDocument>

#include <set>

namespace Project {

struct ChromaKeyPiPAdaptor::Impl : ArchiveClips {
    void adapt(QDomDocument& document);
    long long addEffectCutaway(QDomDocument& document);

    QVector<QDomElement> chromaKeys;
    std::set<long long> chromaKeyIds;
};

void ChromaKeyPiPAdaptor::Impl::adapt(QDomDocument& document) {
    const auto collect = [this](const QString& type, const QDomElement& object) {
        if (type != QLatin1String("Effect::ChromaKey"))
            return;
        chromaKeys.push_back(object);
        chromaKeyIds.insert(Archive::extractValue(object.attribute(QStringLiteral("objectId")), 0LL));
    };
    if (!parse(document, collect))
        return;
    const QString base = QStringLiteral("BaseOfObject");
    for (const QDomElement& chromaKey : std::as_const(chromaKeys)) {
        QDomElement uniqueId = Archive::firstDescendant(
            Archive::firstDescendant(Archive::firstDescendant(chromaKey, base), base), QStringLiteral("uniqueId"));
        if (!uniqueId.isNull())
            uniqueId.setAttribute(QStringLiteral("value"), QStringLiteral("15"));
    }
    for (const QDomElement& clip : std::as_const(clips)) {
        QDomElement effects = Archive::firstDescendant(clip, QStringLiteral("effects"));
        bool keyed = false;
        for (const QDomElement& item : Archive::descendants(effects, QStringLiteral("Item"))) {
            const QDomElement data = Archive::firstDescendant(item, QStringLiteral("Data"));
            if (chromaKeyIds.count(Archive::extractValue(data.attribute(QStringLiteral("value")), 0LL))) {
                keyed = true;
                break;
            }
        }
        if (keyed)
            Archive::appendReference(effects, document, addEffectCutaway(document));
    }
}

long long ChromaKeyPiPAdaptor::Impl::addEffectCutaway(QDomDocument& document) {
    return addObject(document, QStringLiteral("Effect::Cutaway"), [&](long long id) {
        return Archive::effectObject(document, QStringLiteral("Effect::Cutaway"), QStringLiteral("Effect::VideoEffect"),
                                     id, 14, QStringLiteral("effet_cutaway"), 32769);
    });
}

ChromaKeyPiPAdaptor::ChromaKeyPiPAdaptor() : impl_(std::make_unique<Impl>()) {}

ChromaKeyPiPAdaptor::~ChromaKeyPiPAdaptor() = default;

void ChromaKeyPiPAdaptor::adapt(QDomDocument& document) {
    impl_->adapt(document);
}

}  // namespace Project

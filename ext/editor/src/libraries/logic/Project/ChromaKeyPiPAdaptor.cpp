#include "logic/Project/ChromaKeyPiPAdaptor.h"

#include "logic/Project/Archive.h"
#include "logic/Project/ArchiveClips.h"


#include <set>

namespace Project {

struct ChromaKeyPiPAdaptor::Impl : ArchiveClips {
    void adapt(Archive::Document& document);
    long long addEffectCutaway(Archive::Document& document);

    QVector<Archive::Element> chromaKeys;
    std::set<long long> chromaKeyIds;
};

void ChromaKeyPiPAdaptor::Impl::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    chromaKeys = document.objects({"Effect::ChromaKey"});
    for (const Archive::Element& object : std::as_const(chromaKeys))
        chromaKeyIds.insert(object.intAttribute(QStringLiteral("objectId")));
    const QString base = QStringLiteral("BaseOfObject");
    for (const Archive::Element& chromaKey : std::as_const(chromaKeys)) {
        Archive::Element uniqueId = chromaKey.firstDescendant(base).firstDescendant(base).firstDescendant(QStringLiteral("uniqueId"));
        if (!uniqueId.isNull())
            uniqueId.setAttribute(QStringLiteral("value"), QStringLiteral("15"));
    }
    for (const Archive::Element& clip : std::as_const(clips)) {
        Archive::Element effects = clip.firstDescendant(QStringLiteral("effects"));
        bool keyed = false;
        for (const Archive::Element& item : effects.descendants(QStringLiteral("Item"))) {
            const Archive::Element data = item.firstDescendant(QStringLiteral("Data"));
            if (chromaKeyIds.count(data.intAttribute(QStringLiteral("value")))) {
                keyed = true;
                break;
            }
        }
        if (keyed)
            Archive::appendReference(effects, document, addEffectCutaway(document));
    }
}

long long ChromaKeyPiPAdaptor::Impl::addEffectCutaway(Archive::Document& document) {
    return addObject(document, QStringLiteral("Effect::Cutaway"), [&](long long id) {
        return Archive::effectObject(document, QStringLiteral("Effect::Cutaway"), QStringLiteral("Effect::VideoEffect"),
                                     id, 14, QStringLiteral("effet_cutaway"), 32769);
    });
}

ChromaKeyPiPAdaptor::ChromaKeyPiPAdaptor() : impl_(std::make_unique<Impl>()) {}

ChromaKeyPiPAdaptor::~ChromaKeyPiPAdaptor() = default;

void ChromaKeyPiPAdaptor::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project

#include "logic/Project/ChromaKeyPiPAdaptor.h"

#include "logic/Project/Archive.h"

#include <QtXml/QDomDocument>

#include <set>

namespace Project {

struct ChromaKeyPiPAdaptor::Impl {
    bool parse(QDomDocument& document);
    void adapt(QDomDocument& document);
    long long addEffectCutaway(QDomDocument& document);

    QVector<QDomElement> clips;
    QVector<QDomElement> chromaKeys;
    std::set<long long> chromaKeyIds;
    QDomElement predeclarations;
    QDomElement archive;
    long long maxObjectId = 0;
};

bool ChromaKeyPiPAdaptor::Impl::parse(QDomDocument& document) {
    archive = Archive::singleArchive(document);
    if (archive.isNull()) return false;
    for (const QDomElement& object : Archive::descendants(archive, QStringLiteral("RootObject"))) {
        const QString type = object.attribute(QStringLiteral("type"));
        if (type == QLatin1String("Predeclarator")) {
            predeclarations = Archive::firstDescendant(object, QStringLiteral("predeclarations"));
        } else if (type == QLatin1String("Timeline::Clip")) {
            clips.push_back(object);
        } else if (type == QLatin1String("Effect::ChromaKey")) {
            chromaKeys.push_back(object);
            chromaKeyIds.insert(Archive::extractValue(object.attribute(QStringLiteral("objectId")), 0LL));
        }
    }
    maxObjectId = Archive::getMaxObjectId(document);
    return true;
}

void ChromaKeyPiPAdaptor::Impl::adapt(QDomDocument& document) {
    if (!parse(document)) return;
    const QString base = QStringLiteral("BaseOfObject");
    for (const QDomElement& chromaKey : std::as_const(chromaKeys)) {
        QDomElement uniqueId = Archive::firstDescendant(
            Archive::firstDescendant(Archive::firstDescendant(chromaKey, base), base), QStringLiteral("uniqueId"));
        if (!uniqueId.isNull()) uniqueId.setAttribute(QStringLiteral("value"), QStringLiteral("15"));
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
        if (keyed) Archive::appendReference(effects, document, addEffectCutaway(document));
    }
}

long long ChromaKeyPiPAdaptor::Impl::addEffectCutaway(QDomDocument& document) {
    const long long id = ++maxObjectId;
    archive.appendChild(Archive::effectObject(document, QStringLiteral("Effect::Cutaway"),
                                              QStringLiteral("Effect::VideoEffect"), id, 14,
                                              QStringLiteral("effet_cutaway"), 32769));
    Archive::addPredeclaration(predeclarations, document, QStringLiteral("Effect::Cutaway"), 0, maxObjectId, id, {});
    return id;
}

ChromaKeyPiPAdaptor::ChromaKeyPiPAdaptor() : impl_(std::make_unique<Impl>()) {}

ChromaKeyPiPAdaptor::~ChromaKeyPiPAdaptor() = default;

void ChromaKeyPiPAdaptor::adapt(QDomDocument& document) { impl_->adapt(document); }

}  // namespace Project

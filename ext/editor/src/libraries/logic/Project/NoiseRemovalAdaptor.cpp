#include "logic/Project/NoiseRemovalAdaptor.h"

#include "logic/Project/Archive.h"


#include <algorithm>
#include <climits>
#include <set>
#include <utility>
#include <vector>

namespace Project {

namespace {

long long objectIdOf(const Archive::Element& object) {
    return object.intAttribute(QStringLiteral("objectId"));
}

// A noise suppression effect with the defaults, as archives before version
// 23 number its kind and group.
Archive::Element noiseSuppression(Archive::Document& document, long long id) {
    Archive::Element object =
        Archive::effectObject(document, QStringLiteral("Effect::AudioNoiseSuppress"), QStringLiteral("Effect::AudioFilter"),
                              id, 57, QStringLiteral("effect_noisesuppress"), 32773);
    object.appendChild(
        Archive::valueElement(document, QStringLiteral("levelPercent"), QStringLiteral("int32_t"), QStringLiteral("50")));
    return object;
}

}  // namespace

struct NoiseRemovalAdaptor::Impl {
    bool parse(Archive::Document& document);
    void adapt(Archive::Document& document);

    Archive::Element archive;
    Archive::Element predeclarations;
    QVector<Archive::Element> noiseObjects;
    QVector<Archive::Element> entries;
};

bool NoiseRemovalAdaptor::Impl::parse(Archive::Document& document) {
    archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    std::set<long long> oldIds;
    noiseObjects = document.objects({"Effect::AudioNoiseReduction", "Effect::AudioNoiseGate"});
    if (noiseObjects.isEmpty())
        return false;
    for (const Archive::Element& object : std::as_const(noiseObjects))
        oldIds.insert(objectIdOf(object));
    predeclarations = document.predeclarations();
    for (const Archive::Element& item : predeclarations.declarationsOf(oldIds))
        entries.push_back(item.firstChildElement(QStringLiteral("Data")));
    return !noiseObjects.isEmpty() && !entries.isEmpty();
}

void NoiseRemovalAdaptor::Impl::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    std::set<long long> converted;
    for (Archive::Element entry : std::as_const(entries)) {
        entry.firstChildElement(QStringLiteral("typeName"))
            .setAttribute(QStringLiteral("value"), QStringLiteral("Effect::AudioNoiseSuppress"));
        const Archive::Element refs = entry.firstChildElement(QStringLiteral("refs"));
        if (!refs.isNull())
            entry.removeChild(refs);
        Archive::Element empty = document.createElement(QStringLiteral("refs"));
        empty.setAttribute(QStringLiteral("type"), QStringLiteral("Array"));
        empty.setAttribute(QStringLiteral("size"), QStringLiteral("0"));
        entry.appendChild(empty);
        converted.insert(Archive::childValue(entry, QStringLiteral("oid")));
    }
    // What the old effects owned goes with them, at every depth: entries
    // and objects. An item of no owner owns nothing.
    std::set<long long> owned;
    std::vector<long long> owners(converted.begin(), converted.end());
    while (!owners.empty()) {
        const long long owner = owners.back();
        owners.pop_back();
        if (owner == 0)
            continue;
        for (const Archive::Element& item : predeclarations.declarationsOwnedBy({owner})) {
            const long long id = Archive::childValue(item.firstChildElement(QStringLiteral("Data")), QStringLiteral("oid"));
            if (!converted.count(id) && owned.insert(id).second)
                owners.push_back(id);
        }
    }
    {
        const Archive::PredeclarationScope scope(predeclarations);
        QVector<Archive::Element> removed = predeclarations.declarationsOwnedBy(converted);
        removed += predeclarations.declarationsOf(owned);
        predeclarations.removeDeclarations(removed);
    }
    for (Archive::Element object : Archive::children(archive, QStringLiteral("RootObject"))) {
        if (owned.count(objectIdOf(object)))
            archive.removeChild(object);
    }
    for (Archive::Element object : std::as_const(noiseObjects)) {
        const long long id = objectIdOf(object);
        Archive::Element parent = object.parentNode();
        parent.removeChild(object);
        parent.appendChild(noiseSuppression(document, id));
    }
}

NoiseRemovalAdaptor::NoiseRemovalAdaptor() : impl_(std::make_unique<Impl>()) {}

NoiseRemovalAdaptor::~NoiseRemovalAdaptor() = default;

void NoiseRemovalAdaptor::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project

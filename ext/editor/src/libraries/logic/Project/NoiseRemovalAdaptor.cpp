#include "logic/Project/NoiseRemovalAdaptor.h"

#include "logic/Project/Archive.h"

#include <QtXml/QDomDocument>

#include <set>
#include <utility>

namespace Project {

namespace {

long long idOf(const QDomElement& object) {
    return Archive::extractValue(object.attribute(QStringLiteral("objectId")), 0LL);
}

// A noise suppression effect with the defaults, as archives before version
// 23 number its kind and group.
QDomElement noiseSuppression(QDomDocument& document, long long id) {
    QDomElement object =
        Archive::effectObject(document, QStringLiteral("Effect::AudioNoiseSuppress"), QStringLiteral("Effect::AudioFilter"),
                              id, 57, QStringLiteral("effect_noisesuppress"), 32773);
    object.appendChild(
        Archive::valueElement(document, QStringLiteral("levelPercent"), QStringLiteral("int32_t"), QStringLiteral("50")));
    return object;
}

}  // namespace

struct NoiseRemovalAdaptor::Impl {
    bool parse(QDomDocument& document);
    void adapt(QDomDocument& document);

    QDomElement archive;
    QDomElement predeclarations;
    QVector<QDomElement> noiseObjects;
    QVector<QDomElement> entries;
};

bool NoiseRemovalAdaptor::Impl::parse(QDomDocument& document) {
    archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    std::set<long long> oldIds;
    for (const QDomElement& object : Archive::descendants(archive, QStringLiteral("RootObject"))) {
        const QString type = object.attribute(QStringLiteral("type"));
        if (type == QLatin1String("Effect::AudioNoiseReduction") || type == QLatin1String("Effect::AudioNoiseGate")) {
            noiseObjects.push_back(object);
            oldIds.insert(idOf(object));
        } else if (type == QLatin1String("Predeclarator")) {
            predeclarations = object.elementsByTagName(QStringLiteral("predeclarations")).item(0).toElement();
        }
    }
    for (const QDomElement& item : Archive::children(predeclarations, QStringLiteral("Item"))) {
        const QDomElement data = item.firstChildElement(QStringLiteral("Data"));
        if (oldIds.count(Archive::childValue(data, QStringLiteral("oid"))))
            entries.push_back(data);
    }
    return !noiseObjects.isEmpty() && !entries.isEmpty();
}

void NoiseRemovalAdaptor::Impl::adapt(QDomDocument& document) {
    if (!parse(document))
        return;
    std::set<long long> converted;
    for (QDomElement entry : std::as_const(entries)) {
        entry.firstChildElement(QStringLiteral("typeName"))
            .setAttribute(QStringLiteral("value"), QStringLiteral("Effect::AudioNoiseSuppress"));
        const QDomElement refs = entry.firstChildElement(QStringLiteral("refs"));
        if (!refs.isNull())
            entry.removeChild(refs);
        QDomElement empty = document.createElement(QStringLiteral("refs"));
        empty.setAttribute(QStringLiteral("type"), QStringLiteral("Array"));
        empty.setAttribute(QStringLiteral("size"), QStringLiteral("0"));
        entry.appendChild(empty);
        converted.insert(Archive::childValue(entry, QStringLiteral("oid")));
    }
    // What the old effects owned goes with them: entries and objects.
    std::set<long long> owned;
    Archive::removeItemsFromList(predeclarations, [&](QDomElement& data) {
        if (!converted.count(Archive::childValue(data, QStringLiteral("poid"))))
            return false;
        owned.insert(Archive::childValue(data, QStringLiteral("oid")));
        return true;
    });
    for (QDomElement object : Archive::children(archive, QStringLiteral("RootObject"))) {
        if (owned.count(idOf(object)))
            archive.removeChild(object);
    }
    for (QDomElement object : std::as_const(noiseObjects)) {
        const long long id = idOf(object);
        QDomNode parent = object.parentNode();
        parent.removeChild(object);
        parent.appendChild(noiseSuppression(document, id));
    }
}

NoiseRemovalAdaptor::NoiseRemovalAdaptor() : impl_(std::make_unique<Impl>()) {}

NoiseRemovalAdaptor::~NoiseRemovalAdaptor() = default;

void NoiseRemovalAdaptor::adapt(QDomDocument& document) {
    impl_->adapt(document);
}

}  // namespace Project

#include "logic/Project/TransposeEffectAdaptor.h"

#include "logic/Project/Archive.h"

#include <QtXml/QDomDocument>

namespace Project {

struct TransposeEffectAdaptor::Impl {
    bool parse(QDomDocument& document);
    void adapt(QDomDocument& document);
    long long addEffectTranspose(QDomDocument& document, int angle);

    QVector<QDomElement> clips;
    QDomElement predeclarations;
    QDomElement archive;
    long long maxObjectId = 0;
};

bool TransposeEffectAdaptor::Impl::parse(QDomDocument& document) {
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

void TransposeEffectAdaptor::Impl::adapt(QDomDocument& document) {
    if (!parse(document)) return;
    const QString value = QStringLiteral("value");
    for (QDomElement clip : std::as_const(clips)) {
        const QDomElement angleElement = Archive::firstDescendant(clip, QStringLiteral("angle"));
        bool ok = false;
        int angle = angleElement.attribute(value).toInt(&ok, 10);
        if (!ok) angle = 0;
        clip.removeChild(angleElement);
        if (angle % 360 == 0) continue;
        const QDomElement type = Archive::firstDescendant(clip, QStringLiteral("type"));
        if (Archive::extractValue(type.attribute(value), 0LL) != 1) continue;
        const long long effect = addEffectTranspose(document, angle);
        // A clip without an effect list gets one, so that the effect is used.
        QDomElement effects = Archive::firstDescendant(clip, QStringLiteral("effects"));
        if (effects.isNull()) {
            effects = document.createElement(QStringLiteral("effects"));
            effects.setAttribute(QStringLiteral("type"), QStringLiteral("Array"));
            clip.appendChild(effects);
        }
        Archive::appendReference(effects, document, effect);
    }
}

long long TransposeEffectAdaptor::Impl::addEffectTranspose(QDomDocument& document, int angle) {
    const long long id = ++maxObjectId;
    QDomElement effect =
        Archive::effectObject(document, QStringLiteral("Effect::Transpose"), QStringLiteral("Effect::VideoEffect"), id,
                              35, QStringLiteral("effect_transpose"), 35);
    effect.appendChild(
        Archive::valueElement(document, QStringLiteral("angle"), QStringLiteral("int32_t"), QString::number(angle)));
    archive.appendChild(effect);
    Archive::addPredeclaration(predeclarations, document, QStringLiteral("Effect::Transpose"), 0, maxObjectId, id, {});
    return id;
}

TransposeEffectAdaptor::TransposeEffectAdaptor() : impl_(std::make_unique<Impl>()) {}

TransposeEffectAdaptor::~TransposeEffectAdaptor() = default;

void TransposeEffectAdaptor::adapt(QDomDocument& document) { impl_->adapt(document); }

}  // namespace Project

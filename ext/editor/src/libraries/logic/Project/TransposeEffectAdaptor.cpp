#include "logic/Project/TransposeEffectAdaptor.h"

#include "logic/Project/Archive.h"
#include "logic/Project/ArchiveClips.h"


namespace Project {

struct TransposeEffectAdaptor::Impl : ArchiveClips {
    void adapt(Archive::Document& document);
    long long addEffectTranspose(Archive::Document& document, int angle);
};

void TransposeEffectAdaptor::Impl::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    const QString value = QStringLiteral("value");
    for (Archive::Element clip : std::as_const(clips)) {
        const Archive::Element angleElement = clip.firstDescendant(QStringLiteral("angle"));
        bool ok = false;
        int angle = angleElement.attribute(value).toInt(&ok, 10);
        if (!ok)
            angle = 0;
        clip.removeChild(angleElement);
        if (angle % 360 == 0)
            continue;
        const Archive::Element type = clip.firstDescendant(QStringLiteral("type"));
        if (type.intAttribute(value) != 1)
            continue;
        const long long effect = addEffectTranspose(document, angle);
        // A clip without an effect list gets one, so that the effect is used.
        Archive::Element effects = clip.firstDescendant(QStringLiteral("effects"));
        if (effects.isNull()) {
            effects = document.createElement(QStringLiteral("effects"));
            effects.setAttribute(QStringLiteral("type"), QStringLiteral("Array"));
            clip.appendChild(effects);
        }
        Archive::appendReference(effects, document, effect);
    }
}

long long TransposeEffectAdaptor::Impl::addEffectTranspose(Archive::Document& document, int angle) {
    return addObject(document, QStringLiteral("Effect::Transpose"), [&](long long id) {
        Archive::Element effect =
            Archive::effectObject(document, QStringLiteral("Effect::Transpose"), QStringLiteral("Effect::VideoEffect"),
                                  id, 35, QStringLiteral("effect_transpose"), 35);
        effect.appendChild(Archive::valueElement(document, QStringLiteral("angle"), QStringLiteral("int32_t"),
                                                 QString::number(angle)));
        return effect;
    });
}

TransposeEffectAdaptor::TransposeEffectAdaptor() : impl_(std::make_unique<Impl>()) {}

TransposeEffectAdaptor::~TransposeEffectAdaptor() = default;

void TransposeEffectAdaptor::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project

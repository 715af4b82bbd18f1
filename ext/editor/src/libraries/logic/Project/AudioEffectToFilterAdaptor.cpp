#include "logic/Project/AudioEffectToFilterAdaptor.h"

#include "logic/Project/Archive.h"

#include <QtXml/QDomDocument>

#include <utility>

namespace Project {

struct AudioEffectToFilterAdaptor::Impl {
    bool parse(QDomDocument& document);
    void adapt(QDomDocument& document);

    QDomElement archive;
    QVector<QDomElement> effects;
};

bool AudioEffectToFilterAdaptor::Impl::parse(QDomDocument& document) {
    archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    for (const QDomElement& object : Archive::descendants(archive, QStringLiteral("RootObject"))) {
        const QString type = object.attribute(QStringLiteral("type"));
        if (type == QLatin1String("Effect::AudioEqualizer") || type == QLatin1String("Effect::AudioNoiseReduction"))
            effects.push_back(object);
    }
    return !effects.isEmpty();
}

void AudioEffectToFilterAdaptor::Impl::adapt(QDomDocument& document) {
    if (!parse(document))
        return;
    const QString type = QStringLiteral("type");
    for (const QDomElement& effect : std::as_const(effects)) {
        QDomElement base = effect.firstChildElement(QStringLiteral("BaseOfObject"));
        if (base.hasAttribute(type))
            base.setAttribute(type, QStringLiteral("Effect::AudioFilter"));
    }
}

AudioEffectToFilterAdaptor::AudioEffectToFilterAdaptor() : impl_(std::make_unique<Impl>()) {}

AudioEffectToFilterAdaptor::~AudioEffectToFilterAdaptor() = default;

void AudioEffectToFilterAdaptor::adapt(QDomDocument& document) {
    impl_->adapt(document);
}

}  // namespace Project

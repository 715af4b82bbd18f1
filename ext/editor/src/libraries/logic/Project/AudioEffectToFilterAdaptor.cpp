#include "logic/Project/AudioEffectToFilterAdaptor.h"

#include "logic/Project/Archive.h"


#include <utility>

namespace Project {

struct AudioEffectToFilterAdaptor::Impl {
    bool parse(Archive::Document& document);
    void adapt(Archive::Document& document);

    Archive::Element archive;
    QVector<Archive::Element> effects;
};

bool AudioEffectToFilterAdaptor::Impl::parse(Archive::Document& document) {
    archive = Archive::singleArchive(document);
    if (archive.isNull())
        return false;
    effects = document.objects({"Effect::AudioEqualizer", "Effect::AudioNoiseReduction"});
    return !effects.isEmpty();
}

void AudioEffectToFilterAdaptor::Impl::adapt(Archive::Document& document) {
    if (!parse(document))
        return;
    const QString type = QStringLiteral("type");
    for (const Archive::Element& effect : std::as_const(effects)) {
        Archive::Element base = effect.firstChildElement(QStringLiteral("BaseOfObject"));
        if (base.hasAttribute(type))
            base.setAttribute(type, QStringLiteral("Effect::AudioFilter"));
    }
}

AudioEffectToFilterAdaptor::AudioEffectToFilterAdaptor() : impl_(std::make_unique<Impl>()) {}

AudioEffectToFilterAdaptor::~AudioEffectToFilterAdaptor() = default;

void AudioEffectToFilterAdaptor::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project

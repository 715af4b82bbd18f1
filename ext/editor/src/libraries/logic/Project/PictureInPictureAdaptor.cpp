#include "logic/Project/PictureInPictureAdaptor.h"

#include "logic/Project/Archive.h"
#include "logic/Project/EffectTransformWriter.h"

#include <interface/Types/Transform.h>

#include <QtGui/QTransform>

namespace Project {

struct PictureInPictureAdaptor::Impl : EffectTransformWriter {
    Impl() : EffectTransformWriter("Effect::PictureInPicture") {}

    Types::Transform transform(Archive::Element& effect, std::set<long long>&) override {
        const double offsetX = Archive::childDouble(effect, QStringLiteral("offsetX"));
        const double offsetY = Archive::childDouble(effect, QStringLiteral("offsetY"));
        const double scaleX = Archive::childDouble(effect, QStringLiteral("scaleX"));
        const double scaleY = Archive::childDouble(effect, QStringLiteral("scaleY"));
        for (const char* field : {"offsetX", "offsetY", "scaleX", "scaleY", "fadeInTime", "fadeOutTime"})
            effect.removeChild(effect.firstChildElement(QString::fromLatin1(field)));
        const double tx = 0.5 * scaleX + (offsetX - 0.5);
        const double ty = 0.5 * scaleY + (offsetY - 0.5);
        // The whole picture placed in the window.
        return Types::Transform::fromQTransform(QTransform::fromScale(scaleX, scaleY) *
                                                QTransform::fromTranslate(tx, ty));
    }

    // The old fields were values, so the transform joins what the effect
    // already refers to.
    void adaptPredeclaration(Archive::Element& refs, long long transformId, Archive::Document& document) override {
        Archive::appendReference(refs, document, transformId);
    }
};

PictureInPictureAdaptor::PictureInPictureAdaptor() : impl_(std::make_unique<Impl>()) {}

PictureInPictureAdaptor::~PictureInPictureAdaptor() = default;

void PictureInPictureAdaptor::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project

#include "logic/Project/CropEffectAdaptor.h"

#include "logic/Project/Archive.h"
#include "logic/Project/EffectTransformWriter.h"

#include <interface/Types/Transform.h>

#include <QtGui/QTransform>

namespace Project {

struct CropEffectAdaptor::Impl : EffectTransformWriter {
    Impl() : EffectTransformWriter("Effect::Crop") {}

    Types::Transform transform(Archive::Element& effect, std::set<long long>& removed) override {
        Archive::Element rect = effect.firstChildElement(QStringLiteral("rect"));
        const double top = Archive::childDouble(rect, QStringLiteral("top"));
        const double bottom = Archive::childDouble(rect, QStringLiteral("bottom"));
        const double left = Archive::childDouble(rect, QStringLiteral("left"));
        const double right = Archive::childDouble(rect, QStringLiteral("right"));
        const long long rectId = rect.intAttribute(QStringLiteral("objectId"));
        effect.removeChild(rect);
        removed.insert(rectId);
        const double w = right - left;
        const double h = bottom - top;
        const double tx = 0.5 * w + (left - 0.5);
        const double ty = 0.5 * h + (top - 0.5);
        // The rectangle enlarged to the whole frame; the identity for an
        // empty one.
        Types::Transform matrix = Types::Transform::fromQTransform(
            (QTransform::fromScale(w, h) * QTransform::fromTranslate(tx, ty)).inverted());
        // A rectangle at the centre moves by -0; the archive keeps 0.
        for (double* entry : {&matrix.m31, &matrix.m32})
            *entry += 0.0;
        return matrix;
    }

    // The reference to the rectangle now names the transform.
    void adaptPredeclaration(Archive::Element& refs, long long transformId, Archive::Document& document) override {
        Archive::Element first = refs.firstChildElement(QStringLiteral("Item")).firstChildElement(QStringLiteral("Data"));
        if (first.isNull())
            Archive::appendReference(refs, document, transformId);
        else
            first.setAttribute(QStringLiteral("value"), QString::number(transformId));
    }
};

CropEffectAdaptor::CropEffectAdaptor() : impl_(std::make_unique<Impl>()) {}

CropEffectAdaptor::~CropEffectAdaptor() = default;

void CropEffectAdaptor::adapt(Archive::Document& document) {
    impl_->adapt(document);
}

}  // namespace Project

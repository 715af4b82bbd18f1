#include <logic/Overlay/EnvelopeOpacityAnimation.h>

#include <interface/Animation/Item.h>
#include <interface/Envelope/TransformationInterpolator.h>
#include <interface/Transformation/Object.h>

#include <QtCore/QVariant>

EnvelopeOpacityAnimation::EnvelopeOpacityAnimation(QObject* target)
    : QAbstractAnimation(target), envelope_(std::make_unique<Envelope::Transformation>()), target_(target) {}

EnvelopeOpacityAnimation::~EnvelopeOpacityAnimation() = default;

void EnvelopeOpacityAnimation::setEnvelope(const Envelope::Transformation* envelope) {
    envelope_ = envelope ? std::make_unique<Envelope::Transformation>(*envelope)
                         : std::make_unique<Envelope::Transformation>();
}

void EnvelopeOpacityAnimation::setTimings(int from, int to, int sourcePosition, int sourceDuration) {
    from_ = from;
    to_ = to;
    sourcePosition_ = sourcePosition;
    sourceDuration_ = sourceDuration;
    updateCurrentTime(currentTime());
}

int EnvelopeOpacityAnimation::duration() const {
    return to_ - from_;
}

void EnvelopeOpacityAnimation::updateCurrentTime(int currentTime) {
    if (!target_ || state() != QAbstractAnimation::Paused || currentTime > duration() || sourceDuration_ <= 0)
        return;
    const double step = double(currentTime + sourcePosition_) / double(sourceDuration_);
    target_->setProperty("opacity", envelope_->valueAt(step).opacity / 100.0);
}

#pragma once

#include <interface/Envelope/Transformation.h>

#include <QtCore/QAbstractAnimation>

#include <memory>

// Sets its target's "opacity" from a clip's transformation envelope at the
// source position of each time it is given; played paused, positioned by a
// timing wrapper. A Qt child of its target.
class EnvelopeOpacityAnimation : public QAbstractAnimation {
public:
    explicit EnvelopeOpacityAnimation(QObject* target);
    ~EnvelopeOpacityAnimation() override;

    // Keeps a copy; null means an envelope without keys.
    void setEnvelope(const Envelope::Transformation* envelope);
    // The clip's range on the scene clock and where its shown part starts in
    // a source of `sourceDuration` ms; applies the current time at once.
    void setTimings(int from, int to, int sourcePosition, int sourceDuration);

    int duration() const override;

protected:
    void updateCurrentTime(int currentTime) override;

private:
    std::unique_ptr<Envelope::Transformation> envelope_;
    QObject* target_;
    int from_ = 0;
    int to_ = 0;
    int sourcePosition_ = 0;
    int sourceDuration_ = 0;
};

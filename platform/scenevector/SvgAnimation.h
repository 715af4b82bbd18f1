#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>

// The animated state of an SVG document at a given time. Reads the SMIL
// animation elements of the document (animate, animateColor,
// animateTransform, set) with their begin, dur, repeatCount, fill, values or
// from/to, and gives the document as a still picture of any moment: each
// animated attribute set to its value then, the animation elements removed.
// Values are interpolated linearly, number by number (colours channel by
// channel); calcMode "discrete" steps.
class SvgAnimation {
public:
    explicit SvgAnimation(const QString& svgText);
    ~SvgAnimation();

    // The length of the document's own animation in milliseconds: the latest
    // end of an animation (one round of an endless one); 0 for a still
    // document.
    int duration() const;

    // The still document at `time` milliseconds of its animation; the
    // original text for a still document.
    QByteArray stillAt(int time) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

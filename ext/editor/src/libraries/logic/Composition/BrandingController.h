#pragma once

#include <QtGui/QPixmap>

#include <boost/intrusive_ptr.hpp>

#include <string>

namespace Korvel::Proc {
class IStreamAudio;
class IStreamVideo;
}  // namespace Korvel::Proc

// Ends an exported movie with the outro picture of the look and feel: five
// seconds of the picture fitted into the movie's frame, fading in from black
// over the first second and out over the last, after the movie's video, and
// five seconds more of audio after its audio. Without a picture both streams
// pass unchanged. The engine's exceptions reach the caller. Made for one
// export, before its processing starts.
class BrandingController {
public:
    // Microseconds.
    static constexpr long long OUTRO_DURATION = 5000000;
    static constexpr long long FADE_DURATION = 1000000;

    // The outro of the current look and feel; none when the application has
    // no look-and-feel manager or the look has no outro picture.
    BrandingController();
    explicit BrandingController(const QPixmap& pixmap);

    // The resource of a look's outro picture.
    static QString outroPath(const std::string& look);

    const QPixmap& pixmap() const { return pixmap_; }

    // The video followed by the outro; null for a null stream.
    boost::intrusive_ptr<Korvel::Proc::IStreamVideo> addBranding(
        const boost::intrusive_ptr<Korvel::Proc::IStreamVideo>& stream) const;
    // The audio lengthened by the outro; null for a null stream.
    boost::intrusive_ptr<Korvel::Proc::IStreamAudio> addBranding(
        const boost::intrusive_ptr<Korvel::Proc::IStreamAudio>& stream) const;

    // The outro's opacity at `time` of [start, end]: rising from 0 to 1 over
    // the first second, falling to 0 over the last; the ramps multiply where
    // they meet.
    static double fade(long long time, long long start, long long end);

private:
    QPixmap pixmap_;
};

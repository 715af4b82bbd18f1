#pragma once

#include <interface/Composition/Marker.h>
#include <interface/Composition/Object.h>
#include <interface/Composition/Range.h>
#include <interface/Effect/Object.h>
#include <interface/Media/Video.h>
#include <interface/Message/Types/Messages.h>
#include <interface/Types/Image.h>

#include <deque>
#include <memory>
#include <set>
#include <string>

// The snapshot protocol: a consumer asks for one rendered frame and names an
// image of its own as the reply address; the provider answers inside the
// dispatch with a SnapshotNotification routed by that image. Times are
// milliseconds. Compositions, ranges and markers themselves travel in the
// eight object-view messages.
namespace Composition {

// Renders one frame of a video output (for a project, the timeline).
class CompositionSnapshotRequest : public Message::Types::Request<Media::Video> {
public:
    // The stage of the output's processing that the frame is read from; the
    // composition engine gives the values their meaning.
    enum Level : int {};

    // Keeps its own copy of the ranges.
    CompositionSnapshotRequest(const Types::Image* image, const Media::Video* video, long long time, Level level,
                               const std::set<const Composition::Range*>& ranges)
        : Request(video), image(image), time(time), level(level), ranges(ranges) {}

    // The reply address.
    const Types::Image* image;
    long long time;
    Level level;
    // Ranges whose overlays are left out of the frame.
    std::set<const Composition::Range*> ranges;
};

// Renders one frame of a single range, with its effects changed.
class RangeSnapshotRequest : public Message::Types::Request<Composition::Range> {
public:
    // Flag 1 keeps the first of the range's two transformation stages in
    // the frame, flag 2 the second.
    enum TransformationLevel : int {};

    // Copies the excluded effects and takes over the extra ones.
    RangeSnapshotRequest(const Types::Image* image, const Composition::Range* range, long long time,
                         bool projectFrameSize, const std::set<std::string>& excludedEffects,
                         std::deque<std::unique_ptr<const Effect::Object>> extraEffects,
                         TransformationLevel transformationLevel)
        : Request(range),
          image(image),
          time(time),
          excludedEffects(excludedEffects),
          extraEffects(std::move(extraEffects)),
          projectFrameSize(projectFrameSize),
          transformationLevel(transformationLevel) {}

    // The reply address.
    const Types::Image* image;
    long long time;
    // Identifiers of the source's effects left out of the frame.
    std::set<std::string> excludedEffects;
    // Appended to the source's effects; deleted with the request.
    std::deque<std::unique_ptr<const Effect::Object>> extraEffects;
    // The project's frame size rather than the source's own.
    bool projectFrameSize;
    TransformationLevel transformationLevel;
};

// The rendered frame, routed by the request's reply address.
class SnapshotNotification : public Message::Types::Notification<Types::Image> {
public:
    SnapshotNotification(const Types::Image* image, const Types::Image* snapshot)
        : Notification(image), snapshot(snapshot) {}

    // Made with new, or null when no frame was made. The subscriber that
    // takes it owns it; the message never deletes it.
    const Types::Image* snapshot;
};

}  // namespace Composition

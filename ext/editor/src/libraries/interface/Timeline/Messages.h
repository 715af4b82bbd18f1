#pragma once

#include <interface/Media/File.h>
#include <interface/Message/Types/Messages.h>
#include <interface/Timeline/Clip.h>
#include <interface/Timeline/Object.h>
#include <interface/TrackTypes/TrackType.h>

#include <map>

namespace Types {
class String;
}
namespace Overlay {
class Preset;
}
namespace Transition {
class Object;
}
namespace Stabilization {
class Object;
}

// Messages about timelines and their clips. Times are milliseconds on the
// timeline. The requests have no reply: the owner of the timeline applies
// them, and views see the outcome in the timeline's object-view messages.
// Pointers in a payload are valid only while the message is delivered,
// unless the field says that it hands its object over; a message frees only
// what it holds by value.
namespace Timeline {

// Adds a media file to the timeline.
class FileAddRequest : public Message::Types::Request<Timeline::Object> {
public:
    explicit FileAddRequest(const Timeline::Object* timeline) : Request(timeline) {}

    const Types::String* path = nullptr;
    // Negative: at the end of the clips' tracks.
    long long position = 0;
    // None lets the owner choose the tracks from the file's contents.
    TrackTypes::TrackType track = TrackTypes::None;
};

// Adds a recorded file as clips at a known place.
class ClipAddRequest : public Message::Types::Request<Timeline::Object> {
public:
    explicit ClipAddRequest(const Timeline::Object* timeline) : Request(timeline) {}

    const Types::String* path = nullptr;
    TrackTypes::TrackType track = TrackTypes::None;
    int trackLevel = 0;
    long long position = 0;
    // The new clips join the timeline's clip selection once placed.
    bool select = false;
};

// Adds a title, callout or sticker clip.
class OverlayAddRequest : public Message::Types::Request<Timeline::Object> {
public:
    explicit OverlayAddRequest(const Timeline::Object* timeline) : Request(timeline) {}

    // The sender's own object, handed over: the new clip keeps it.
    const Overlay::Preset* preset = nullptr;
    long long position = 0;
    TrackTypes::TrackType track = TrackTypes::None;
};

// Puts a transition on a clip.
class TransitionAddRequest : public Message::Types::Request<Timeline::Object> {
public:
    explicit TransitionAddRequest(const Timeline::Object* timeline) : Request(timeline) {}

    const Timeline::Clip* clip = nullptr;
    // Made with new and handed over: the handler keeps it or deletes it.
    Transition::Object* transition = nullptr;
    long long halfDuration = 0;
};

// Cuts clips of the timeline.
class SplitRequest : public Message::Types::Request<Timeline::Object> {
public:
    // Keeps its own copy of the map.
    SplitRequest(const Timeline::Object* timeline, const std::map<const Timeline::Clip*, long long>& splits)
        : Request(timeline), splits(splits) {}

    // For each clip, where it is cut, counted from the clip's start.
    std::map<const Timeline::Clip*, long long> splits;
};

// Inserts a still frame of a clip.
class FreezeFrameRequest : public Message::Types::Request<Timeline::Object> {
public:
    explicit FreezeFrameRequest(const Timeline::Object* timeline) : Request(timeline) {}

    const Timeline::Clip* clip = nullptr;
    // The time of the frame.
    long long position = 0;
};

// Moves a clip onto a stabilized file, or back onto its unstabilized one.
class ChangeStabilizationRequest : public Message::Types::Request<Timeline::Object> {
public:
    explicit ChangeStabilizationRequest(const Timeline::Object* timeline) : Request(timeline) {}

    const Timeline::Clip* clip = nullptr;
    // The file the clip is to use.
    const Types::String* path = nullptr;
    // The settings that made the file; null when the stabilization goes.
    const Stabilization::Object* settings = nullptr;
    // The known length of the file; 0 when unknown.
    long long duration = 0;
};

// Starts (true) or removes (false) the stabilization of the routing clip.
class ClipStabilizeRequest : public Message::Types::Request<Timeline::Clip> {
public:
    explicit ClipStabilizeRequest(const Timeline::Clip* clip) : Request(clip) {}

    bool stabilize = false;
};

// A file that the timeline asked for has been added to the media files.
// Routed by that timeline, or by none when no timeline is recorded for it.
class FileAddingNotification : public Message::Types::Notification<Timeline::Object> {
public:
    explicit FileAddingNotification(const Timeline::Object* timeline) : Notification(timeline) {}

    const Media::File* file = nullptr;
};

// A file added at a user's request has opened or failed.
class UserFileAnalyzedNotification : public Message::Types::Notification<Media::File> {
public:
    explicit UserFileAnalyzedNotification(const Media::File* file) : Notification(file) {}
};

// The user applied a pan-and-zoom preset to a clip of the timeline.
class PanZoomPresetSelectedNotification : public Message::Types::Notification<Timeline::Object> {
public:
    explicit PanZoomPresetSelectedNotification(const Timeline::Object* timeline) : Notification(timeline) {}

    // The preset's name.
    const Types::String* preset = nullptr;
};

}  // namespace Timeline
